// SPDX-License-Identifier: MIT
// Which talon cards can be brought to the top of the waste by turning the stock, and at what cost.
// The search plays "the talon card at index j" directly instead of single stock turns.
#pragma once

#include <array>
#include <cstdint>

#include "solver/Position.h"

namespace brimlow::solver {

struct TalonReach {
    std::uint32_t mask = 0;                             // bit j: talon card j can be played
    std::array<std::uint8_t, Position::MAX_TALON> turns{};  // stock touches before card j shows
};

// For a talon of `size` cards of which the first `waste` are the waste.
const TalonReach& ReachFrom(DrawMode draw, int size, int waste);

// As bits, the waste classes (`WasteClassOf`) of the same talon from which turning the
// stock leads to a waste of `waste` cards, its own class included: a position with any of them
// can play every talon card this one can, now or later.
std::uint32_t WastesLeadingTo(DrawMode draw, int size, int waste);

// One stock touch: deal `draw` cards (fewer at the end) or turn an empty stock's waste back over.
constexpr int TurnStock(DrawMode draw, int size, int waste) {
    if (waste == size) return 0;
    const int next = waste + static_cast<int>(draw);
    return next < size ? next : size;
}

}  // namespace brimlow::solver
