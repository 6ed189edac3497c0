// SPDX-License-Identifier: MIT
// Safe (dominance) moves: foundation moves that can never hurt, applied without branching.
#pragma once

#include <vector>

#include "solver/Position.h"

namespace brimlow::solver {

// True when no card still in play could ever need `c` on the tableau: every card it could hold,
// and every card those could hold in turn, is already home. With cards allowed back from the
// foundations this needs the other suit of `c`'s colour two below as well, not only the
// opposite colour one below.
bool IsSafeHome(const Position& p, CardId c);

// Plays every safe foundation move (tableau tops; in draw one any talon card too, since removing a
// talon card there never changes which cards can be reached). Appends the moves to `trail`.
// With `returnable`, also a tableau top that could come straight back: one lying on a face-up card
// it fits on, or a king alone in its pile. The table with that card home and the one without
// reach each other in one move, so they are won or lost alike, and the search keeps one of them.
void ApplySafeMoves(Position& p, std::vector<Move>& trail, bool returnable = false);

}  // namespace brimlow::solver
