// SPDX-License-Identifier: MIT
#include "data/DataClock.h"

namespace brimlow {

// Keeps one replaceable time source in a function-local static; while it is empty, Now() reads the
// system clock.
DataClock::NowFunction& DataClock::Current() {
    static NowFunction now;
    return now;
}

std::time_t DataClock::Now() {
    const NowFunction& now = Current();
    return now ? now() : std::time(nullptr);
}

void DataClock::Set(NowFunction now) {
    Current() = std::move(now);
}

}  // namespace brimlow
