// SPDX-License-Identifier: MIT
#pragma once

namespace brimlow {

// The data of Game_NoMoreMove: which look the no-more-moves dialog opens with (the free move
// offered when nothing can be moved, or the magic wand offer).
enum class NoMoreMoveStyle { MagicWand = 0, NoMoreMove = 1 };

}  // namespace brimlow
