// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <limits>

namespace brimlow {

// Counters and balances start from stored values that may have been edited; adding to them must never
// overflow.
constexpr int SaturatingAdd(int a, int b, int low = std::numeric_limits<int>::min()) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, low, std::numeric_limits<int>::max()));
}

}  // namespace brimlow
