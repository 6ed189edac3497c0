// SPDX-License-Identifier: MIT
// A proof that a position is lost: some tableau card can never leave its pile, because every way
// out waits, through a chain of other cards, on the card itself.
#pragma once

#include "solver/Position.h"

namespace brimlow::solver {

// Over-approximates the cards that can ever leave their place, as the least set closed under:
// talon and foundation cards; a tableau card whose cards above have all left or lie on it as a
// run, that then goes home (every lower card of its suit has left), onto a host (one that has
// left, or whose cards above have all left and that is not under it), onto an empty pile (a
// king), or along with the face-up card under it (it fits there and that card leaves). A
// face-down card never moves as part of a run. The order of events is otherwise ignored, so this
// only ever errs towards "may leave". Every card must
// leave the tableau to win: a card outside the set proves the position lost.
bool IsDeadlocked(const Position& p);

}  // namespace brimlow::solver
