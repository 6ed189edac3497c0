// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <string>

#include "data/GameMode.h"

namespace brimlow {

// The summary of a won game, built by the win handling and handed to the result screen. Not stored.
struct UDGameScore {
    int Score = 0;
    int Step = 0;
    std::string Time;   // the game's time as shown
    int Record = 0;     // best score of this draw mode after this game
    int TodayBest = 0;  // today's best score after this game
    int Difficulty = 1;
    GameMode Mode = GameMode::Random;
    std::time_t Date = 0;  // the daily date for a daily game
    int TotalWin = 0;      // not filled
    bool IsNewRecord = false;
    int OldWinProgress = 0;
    int WinProgress = 0;         // WinProgressMax when this win completed a cycle
    std::string getThemeReward;  // theme won by completing a cycle, or empty
    int getStarReward = 0;       // stars given instead when no theme could be
    int OldStar = 0;             // read after this win's star was added
    int AddStar = 1;
    int AddCoin = 5;
    int OldCoin = 0;  // read after this win's coins were added

    // Compact JSON of the members, for log lines.
    std::string ToString() const;
};

}  // namespace brimlow
