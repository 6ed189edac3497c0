// SPDX-License-Identifier: MIT
#include "control/SeededRandom.h"

#include <atomic>
#include <chrono>

namespace brimlow {

SeededRandom SeededRandom::FromClock() {
    static std::atomic<std::uint64_t> calls{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanos =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    // Two shuffles within one clock tick still differ.
    return SeededRandom(nanos ^ (calls.fetch_add(1) * 0x9E3779B97F4A7C15ull));
}

std::uint64_t SeededRandom::NextU64() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SeededRandom::Next(int n) {
    if (n <= 1) return 0;
    const auto bound = static_cast<std::uint64_t>(n);
    // Rejects the top sliver that would favour small values.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t value = NextU64();
    while (value >= limit) value = NextU64();
    return static_cast<int>(value % bound);
}

}  // namespace brimlow
