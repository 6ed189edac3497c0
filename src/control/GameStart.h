// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>

#include "data/GameMode.h"
#include "solver/DrawMode.h"

namespace brimlow {

// The start record of a game, posted with Game_NewGame.
struct GameStart {
    bool isDraw3 = false;
    // When the game was started; for a daily game the day of the challenge.
    std::time_t dateTime = 0;
    GameMode mode = GameMode::Random;
    // Set only for the game started after the result screen's reward video.
    bool notShowInti = false;

    DrawMode Draw() const { return DrawModeOf(isDraw3); }
};

}  // namespace brimlow
