// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <functional>

namespace brimlow {

// The wall clock every "today" and "now" of the player data reads. Tests replace it to pin the date;
// the default is the system clock.
class DataClock {
public:
    using NowFunction = std::function<std::time_t()>;

    // Unix time in whole seconds.
    static std::time_t Now();
    // nullptr restores the system clock.
    static void Set(NowFunction now);

private:
    static NowFunction& Current();
};

}  // namespace brimlow
