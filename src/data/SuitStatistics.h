// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "data/JsonRecord.h"

namespace brimlow {

// Statistics of one draw mode. Field order is the stored member order.
struct SuitStatistics {
    int difficulty = 0;  // 1 draw one, 3 draw three
    int gamePlayed = 0;
    int gameWin = 0;
    int winningStreak = 0;  // wins that directly followed a win; never reset
    bool lastGameResult = false;
    int bestSteps = 0;  // 0 = none yet
    int bestScore = 0;
    int bestTime = 0;  // whole seconds, 0 = none yet
    int totalScore = 0;
    int wonAfterRewind = 0;  // wins of games taken back to a winnable position on the way

    SuitStatistics() = default;
    explicit SuitStatistics(int difficulty) : difficulty(difficulty) {}

    float WinRate() const;
    // "0%" before any game, else one decimal and a percent sign ("66.7%").
    std::string WinRateText() const;

    // Counts one game (won or given up) and keeps the bests.
    void Count(bool completed, int steps, int score, int time, bool afterRewind = false);

    JsonRecord::Json ToJson() const;
    // None for a value that is not an object of the stored members with their types.
    static std::optional<SuitStatistics> FromJson(const JsonRecord::Json& value);

    bool operator==(const SuitStatistics&) const = default;
};

}  // namespace brimlow
