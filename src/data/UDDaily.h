// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <string>

namespace brimlow {

// The result of a just-won daily challenge, handed from the result screen to the daily screen to drive
// its crown and medal animations. Not stored.
struct UDDaily {
    bool showMedalAnim = false;
    int showMedalIndex = -1;  // -1 none, 0 first medal (10th day), 1 second (20th), 2 third (every day)
    bool showCrownAnim = false;
    std::time_t date = 0;  // the challenge's day

    // For log lines.
    std::string ToString() const;
};

}  // namespace brimlow
