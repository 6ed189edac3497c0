// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <optional>
#include <vector>

#include "solver/DrawMode.h"

namespace brimlow {

// One prepared deal: its id (the level code) and its deal order of card ids.
struct PreparedDeal {
    int id = 0;
    std::vector<int> cardIds;
};

// Where new games get their prepared deals (the levels database). None means no deal is
// available and the controller shuffles.
class DealSource {
public:
    virtual ~DealSource() = default;
    // Binds the source once per run.
    virtual void Init() {}
    virtual std::optional<PreparedDeal> Next(DrawMode draw, int playTime) = 0;
    virtual std::optional<PreparedDeal> Daily(DrawMode draw, std::time_t date) = 0;
};

// No prepared deals at all: every game is a shuffle.
class NoDeals : public DealSource {
public:
    std::optional<PreparedDeal> Next(DrawMode, int) override { return std::nullopt; }
    std::optional<PreparedDeal> Daily(DrawMode, std::time_t) override { return std::nullopt; }
};

}  // namespace brimlow
