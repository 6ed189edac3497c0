// SPDX-License-Identifier: MIT
#pragma once

namespace brimlow {

// The play state of the table; its number is stored under GameSave_State.
enum class GameState { UnStarted = 0, Started = 1, Playing = 2, GameComplete = 3 };

}  // namespace brimlow
