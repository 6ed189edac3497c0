// SPDX-License-Identifier: MIT
#include "game/TRTools.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace brimlow {

namespace {

// Two digits at least, with the sign kept in front like a standard "d2" format.
std::string D2(int v) {
    // Room for a sign, the ten digits of a 32-bit int and the terminator.
    char buffer[16];
    // The sign is written apart because "%02d" counts it in the width: -5 would give "-5", while
    // this gives "-05".
    std::snprintf(buffer, sizeof buffer, v < 0 ? "-%02d" : "%02d", v < 0 ? -v : v);
    return buffer;
}

}  // namespace

std::string TRTools::TimeString(int time) {
    if (time == 0) return "00:00";
    // The hours part appears from one full hour on: 3599 gives "59:59" and 3600 gives "01:00:00".
    if (time >= -3599 && time <= 3599) {
        int minutes = time / 60;
        int seconds = time - 60 * minutes;
        return D2(minutes) + ":" + D2(seconds);
    }
    // For 3725 this gives 1 hour, 2 minutes and 5 seconds, so "01:02:05".
    int hours = time / 3600;
    int minutes = (time % 3600) / 60;
    int seconds = (time % 3600) % 60;
    return D2(hours) + ":" + D2(minutes) + ":" + D2(seconds);
}

int TRTools::MinAtIntList(std::span<const int> values) {
    // An empty list gives 0, so the result alone does not tell it from a list whose minimum is 0.
    if (values.empty()) return 0;
    return *std::min_element(values.begin(), values.end());
}

bool TRTools::IsFullDeck(std::span<const int> ids, int deckSize) {
    // The right count, with no id repeated or out of range, means that each id from 0 to deckSize
    // - 1 occurs exactly once.
    if (static_cast<int>(ids.size()) != deckSize) return false;
    std::vector<bool> seen(static_cast<size_t>(deckSize), false);
    for (int id : ids) {
        // The range tests come first because they guard the index into seen. For a deck of 3, the
        // ids 2, 0, 1 pass and 0, 0, 2 fail at the second 0.
        if (id < 0 || id >= deckSize || seen[static_cast<size_t>(id)]) return false;
        seen[static_cast<size_t>(id)] = true;
    }
    return true;
}

}  // namespace brimlow
