// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace brimlow {

// How a deal was chosen. The values are stored with the saved game and reported to analytics.
enum class GameMode { Random = 0, Winnable = 1, Daily = 2 };

constexpr std::string_view GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Random:
            return "Random";
        case GameMode::Winnable:
            return "Winnable";
        case GameMode::Daily:
            return "Daily";
    }
    return "Random";
}

// Stored numbers outside the enumeration read as Random.
constexpr GameMode GameModeFromInt(int value) {
    return value == 1 ? GameMode::Winnable : value == 2 ? GameMode::Daily : GameMode::Random;
}

}  // namespace brimlow
