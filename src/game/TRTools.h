// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>

namespace brimlow {

// The game's shared static helpers (the table-model part; the controller adds its own).
struct TRTools {
    // "mm:ss" within an hour either way, "hh:mm:ss" beyond.
    static std::string TimeString(int time);
    // The smallest element; 0 for an empty list.
    static int MinAtIntList(std::span<const int> values);
    // Every card id 0..deckSize-1 exactly once (a deal order or a whole table).
    static bool IsFullDeck(std::span<const int> ids, int deckSize);
};

}  // namespace brimlow
