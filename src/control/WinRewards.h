// SPDX-License-Identifier: MIT
#pragma once

#include "control/GameStart.h"
#include "data/UDGameScore.h"

namespace brimlow {

class GameScore;
class PlayerManager;
class ThemeManager;

// What a won game earns and stores: its star and coins, a step of win progress and, when that
// completes a cycle, a theme (or stars when every theme is owned); the best and today's scores
// and the statistics. The answer is the record the result screen shows.
struct WinRewards {
    static constexpr int WIN_STARS = 1;
    static constexpr int WIN_COINS = 5;
    static constexpr int CYCLE_STARS = 5;

    // `themes` may be null: a completed cycle then gives stars.
    // The game's draw mode is the start's.
    static UDGameScore Book(PlayerManager& player, ThemeManager* themes, const GameScore& score,
                            const GameStart& start);
};

}  // namespace brimlow
