// SPDX-License-Identifier: MIT
// A solution in the game's own actions: stock touches and card moves between pile ids 0..14.
#pragma once

#include <string>
#include <vector>

#include "solver/Move.h"
#include "solver/Position.h"

namespace brimlow::solver {

struct Step {
    enum class Kind { TurnStock, MoveCards };
    Kind kind = Kind::TurnStock;
    int card = -1;  // the moved card (a run's lowest card); -1 for a stock touch
    int from = STOCK_PILE;
    int to = STOCK_PILE;

    bool operator==(const Step&) const = default;
};

// Expands search moves (talon cards played wherever they lie) into the touches and moves a player
// makes from `start`. Foundations keep the piles `start` gives them; a new ace takes the first free one.
std::vector<Step> ToSteps(const Position& start, const std::vector<Move>& moves);

// "T" for a stock touch, otherwise "<card>:<from>-><to>", e.g. "10H:3->8".
std::string StepText(const Step& step);

}  // namespace brimlow::solver
