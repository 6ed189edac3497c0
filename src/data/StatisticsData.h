// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/SuitStatistics.h"

namespace brimlow {

// Per-draw-mode statistics, stored under Player_Statistics as {"1":{...},"3":{...}} (flushed).
class StatisticsData {
public:
    using Map = std::map<int, SuitStatistics>;
    static constexpr int DIFFICULTY_1 = 1;
    static constexpr int DIFFICULTY_3 = 3;

    // Zeroed statistics in memory; nothing is stored until Load or a change.
    StatisticsData();

    // Takes the stored record when it is exactly the two draw modes; otherwise Reset().
    void Load();
    // Zeroes both draw modes and stores them.
    void Reset();
    void Save() const;
    // Counts one game of `difficulty` and stores; an unknown difficulty is ignored.
    void Set(int difficulty, bool completed, int steps, int score, int time);

    // The entry of `difficulty`; a zeroed one for an unknown difficulty.
    SuitStatistics Get(int difficulty) const;
    int GetBestScore(int difficulty) const { return Get(difficulty).bestScore; }
    int GetWin(int difficulty) const { return Get(difficulty).gameWin; }
    int GetTotalWin() const;
    const Map& GetSuitStatistics() const { return statisticsDict; }

    std::string ToJsonText() const;
    // The map stored in `text`, or none when it is not exactly {"1":...,"3":...} of valid entries.
    static std::optional<Map> Parse(std::string_view text);

private:
    static Map Zeroed();

    Map statisticsDict;
};

}  // namespace brimlow
