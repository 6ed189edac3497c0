// SPDX-License-Identifier: MIT
// A player who only ever follows the game's own hint, and touches the stock when there is none.
#pragma once

#include <optional>
#include <vector>

namespace brimlow {

// Plays the deal (deal-order form) on the real rules code; the number of actions to the win, or
// none when the hints do not win it within `maxActions`.
std::optional<int> PlayByHints(const std::vector<int>& order, bool draw3, int maxActions = 1500);

}  // namespace brimlow
