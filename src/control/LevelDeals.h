// SPDX-License-Identifier: MIT
#pragma once

#include "control/DealSource.h"

namespace brimlow {

// The prepared deals of the levels database (LevelManager).
class LevelDeals : public DealSource {
public:
    void Init() override;
    std::optional<PreparedDeal> Next(DrawMode draw, int playTime) override;
    // The local calendar date of `date` picks the row.
    std::optional<PreparedDeal> Daily(DrawMode draw, std::time_t date) override;
};

}  // namespace brimlow
