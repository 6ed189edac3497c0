// SPDX-License-Identifier: MIT
// Move generation: every legal single move of the game, and the pruned, ordered moves the search uses.
#pragma once

#include <vector>

#include "solver/Position.h"

namespace brimlow::solver {

// Every move the game allows now, stock turns aside: any face-up tableau card with the cards above
// it onto a tableau pile, tableau and waste tops and foundation tops to the piles that accept them.
// Only the top of the waste (talon index Waste()-1) is offered from the talon.
std::vector<Move> LegalMoves(const Position& p);

// The search's moves: talon cards are offered wherever turning the stock can bring them; moves that
// provably cannot matter are left out (a run shuffled sideways that frees nothing usable, a pile
// emptied with no king to fill it, a card taken back from a foundation that nothing could use);
// the rest come best first. `talonBonus` raises talon moves in that order (restarts vary it).
// `demand`, the move that led here when it only prepared another, keeps only the moves that
// follow it up (`Follows`).
void SearchMoves(const Position& p, std::vector<Move>& out, int talonBonus = 0, const Move* demand = nullptr);

// Orders `moves` from index `first` on by falling score, equal scores in their present order.
void SortBestFirst(std::vector<Move>& moves, std::size_t first);

}  // namespace brimlow::solver
