// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/UDDaily.h"

namespace brimlow {

// Daily-challenge results: per calendar month one stored list of 31 day scores under "{year}_{month}"
// (0 = not solved), and the all-time crown count. Looking at a month creates its record.
class DailyData {
public:
    static constexpr int DAYS_PER_RECORD = 31;

    int showingMonth = 0;  // the month the daily screen last showed, 0 = none (not stored)
    int showingYear = 0;

    void Load();
    static std::string DailyMonthKey(int year, int month);
    // True when the month is cached or its stored record was read.
    bool CacheMonthData(int year, int month);
    // Stores (flushed) and caches a month of 31 zeros.
    void InitMonthData(int year, int month);

    bool Solved(int year, int month, int day);
    int GetScore(int year, int month, int day);
    int GetCompleteCount(int year, int month);
    // Records a win of the day; a day still at 0 earns a crown.
    void SetTodayScore(int year, int month, int day, int score);
    void IncreaseAndSaveAllTimeCrown();

    // Books a daily win of the local date of `date` with the game's score: the crown and medal to show.
    // A day already solved books nothing.
    UDDaily RecordWin(std::time_t date, int score);

    int TotalCrown() const { return totalCrown; }

    static std::optional<std::vector<int>> ParseMonth(std::string_view text);

private:
    // The month's scores, made available first (read, or created with zeros).
    std::vector<int>& Month(int year, int month);
    static int DayIndex(int day);

    int totalCrown = 0;
    std::map<std::string, std::vector<int>> cachedScores;
};

}  // namespace brimlow
