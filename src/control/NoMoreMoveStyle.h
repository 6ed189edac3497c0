// SPDX-License-Identifier: MIT
#pragma once

namespace brimlow {

// The data of Game_NoMoreMove: which no-more-moves dialog to open.
enum class NoMoreMoveStyle { NoMoreMove = 0 };

}  // namespace brimlow
