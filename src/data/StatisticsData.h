// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/SuitStatistics.h"
#include "solver/DrawMode.h"

namespace brimlow {

// Per-draw-mode statistics, stored under Player_Statistics as {"1":{...},"3":{...}} (flushed).
class StatisticsData {
public:
    // Keyed by the draw count, as stored.
    using Map = std::map<int, SuitStatistics>;

    // Zeroed statistics in memory; nothing is stored until Load or a change.
    StatisticsData();

    // Takes the stored record when it is exactly the two draw modes; otherwise Reset().
    void Load();
    // Zeroes both draw modes and stores them.
    void Reset();
    void Save() const;
    // Counts one game of the draw mode and stores.
    void Set(DrawMode draw, bool completed, int steps, int score, int time, bool afterRewind = false);

    SuitStatistics Get(DrawMode draw) const;
    int GetBestScore(DrawMode draw) const { return Get(draw).bestScore; }
    int GetWin(DrawMode draw) const { return Get(draw).gameWin; }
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
