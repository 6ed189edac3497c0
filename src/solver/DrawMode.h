// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

namespace brimlow {

// How many cards a touch of the stock turns. The number is also the stored form: the saved game,
// the statistics and the levels database's tables ("classic_1", "classic_3") count it so.
enum class DrawMode : std::uint8_t { One = 1, Three = 3 };

constexpr int DrawCount(DrawMode mode) { return static_cast<int>(mode); }

constexpr DrawMode DrawModeOf(bool draw3) { return draw3 ? DrawMode::Three : DrawMode::One; }

// A stored count back to its mode; none for anything but 1 and 3.
constexpr std::optional<DrawMode> DrawModeFromCount(int count) {
    if (count == 1) return DrawMode::One;
    if (count == 3) return DrawMode::Three;
    return std::nullopt;
}

}  // namespace brimlow
