// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ScoreRecord.h"

namespace brimlow {

class GameScore;

// The winning scores of the current day, stored under Player_TodayScore (not flushed). Only today's
// records are ever written; earlier days stay in memory until the next start.
class ScoreRecordList {
public:
    void Load();
    void Set(const GameScore& gs);
    // Appends a record dated today and stores.
    void Set(int score, int time, int step);
    // Today's local date, "yyyy-M-d".
    static std::string TodayKey();
    // Today's records, highest score first.
    std::vector<ScoreRecord> GetTodayScores() const;
    int GetTodayBestScore() const;
    // Writes today's records; writes nothing on a day without a win.
    void Save() const;

    const std::vector<ScoreRecord>& Records() const { return scoreList; }

    static std::string ToJsonText(const std::vector<ScoreRecord>& records);
    static std::optional<std::vector<ScoreRecord>> Parse(std::string_view text);

private:
    std::vector<ScoreRecord> scoreList;
};

}  // namespace brimlow
