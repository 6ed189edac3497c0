// SPDX-License-Identifier: MIT
// Every move the rules allow, free of the search's pruning: for plain searches that cross-check
// the solver, and for random games whose positions must not change when the search does.
#pragma once

#include <vector>

#include "solver/Position.h"

namespace brimlow::solver {

// Any face-up tableau card with the cards above it onto a tableau pile that accepts it, tableau
// tops and foundation tops likewise, and talon cards wherever turning the stock brings them.
std::vector<Move> RuleMoves(const Position& p);

}  // namespace brimlow::solver
