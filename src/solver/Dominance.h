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
// Inline: asked for many tableau tops of every position searched.
inline bool IsSafeHome(const Position& p, CardId c) {
    const int rank = RankOf(c);
    if (rank <= 2) return true;
    const int suit = SuitOf(c);
    const int oppA = (suit + 1) & 3, oppB = (suit + 3) & 3, same = suit ^ 2;
    return p.Foundation(oppA) >= rank - 1 && p.Foundation(oppB) >= rank - 1 && p.Foundation(same) >= rank - 2;
}

// Plays every safe foundation move (tableau tops; in draw one any talon card too, since removing a
// talon card there never changes which cards can be reached). Appends the moves to `trail`.
// With `returnable`, also a tableau top that could come straight back: one lying on a face-up card
// it fits on, or a king alone in its pile. The table with that card home and the one without
// reach each other in one move, so they are won or lost alike, and the search keeps one of them.
void ApplySafeMoves(Position& p, std::vector<Move>& trail, bool returnable = false);

}  // namespace brimlow::solver
