// SPDX-License-Identifier: MIT
#include "solver/Talon.h"

namespace brimlow::solver {

namespace {

using ReachTable = std::array<std::array<TalonReach, Position::MAX_TALON + 1>, Position::MAX_TALON + 1>;

ReachTable BuildTable(DrawMode draw) {
    ReachTable table{};
    for (int size = 0; size <= Position::MAX_TALON; ++size) {
        for (int waste = 0; waste <= size; ++waste) {
            TalonReach& r = table[size][waste];
            std::uint32_t seenWaste = 0;
            int w = waste;
            for (int turns = 0; !(seenWaste >> w & 1); ++turns) {
                seenWaste |= 1u << w;
                if (w > 0 && !(r.mask >> (w - 1) & 1)) {
                    r.mask |= 1u << (w - 1);
                    r.turns[w - 1] = static_cast<std::uint8_t>(turns);
                }
                if (size == 0) break;
                w = TurnStock(draw, size, w);
            }
        }
    }
    return table;
}

}  // namespace

const TalonReach& ReachFrom(DrawMode draw, int size, int waste) {
    static const ReachTable one = BuildTable(DrawMode::One);
    static const ReachTable three = BuildTable(DrawMode::Three);
    return (draw == DrawMode::One ? one : three)[size][waste];
}

}  // namespace brimlow::solver
