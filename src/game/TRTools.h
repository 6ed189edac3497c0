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
};

}  // namespace brimlow
