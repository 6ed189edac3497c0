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

std::uint32_t WastesLeadingTo(DrawMode draw, int size, int waste) {
    if (draw == DrawMode::One) return 1;
    // Waste sizes by their remainder modulo 3.
    constexpr std::uint32_t SIZES_1 = 0x492492, SIZES_2 = 0x924924;
    // Every waste leads round to the full turn's (class 0); a waste off it is led to only from
    // the smaller ones of the same remainder.
    if (WasteClassOf(draw, size, waste) == 0) return 1u | ((SIZES_1 | SIZES_2) & ((1u << size) - 1));
    return (waste % 3 == 1 ? SIZES_1 : SIZES_2) & ((2u << waste) - 1);
}

const TalonReach& ReachFrom(DrawMode draw, int size, int waste) {
    static const ReachTable one = BuildTable(DrawMode::One);
    static const ReachTable three = BuildTable(DrawMode::Three);
    return (draw == DrawMode::One ? one : three)[size][waste];
}

}  // namespace brimlow::solver
