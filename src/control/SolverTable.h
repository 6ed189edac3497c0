// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "solver/Position.h"
#include "solver/Solution.h"

namespace brimlow {

class Klondike;

// The game's table as the solver reads it: the same pile ids, every card with its face.
solver::Table SolverTableOf(const Klondike& game);

// The tables the undo history went through, oldest first: element i is the table with the first
// i recorded actions kept, so the last is the table now. Worked out on a copy of the game, which
// is taken back one action at a time; the game itself is left alone.
std::vector<solver::Table> HistoryTables(const Klondike& game);

// The tables a line of steps goes through from the game's table (after each step, in order),
// played on a copy by the game's own rules; it ends early at a step the rules refuse.
std::vector<solver::Table> TablesAlong(const Klondike& game, const std::vector<solver::Step>& steps);

// A key that two tables share only when they are the same table (every card, face and pile).
std::string TableKey(const solver::Table& table);

}  // namespace brimlow
