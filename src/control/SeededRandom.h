// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace brimlow {

// A uniform integer source. The shuffle and the tests talk to this face.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in 0..n-1; 0 when n <= 1.
    virtual int Next(int n) = 0;
};

// Our own generator (SplitMix64 with rejection sampling), so a seed gives the same sequence on
// every platform and compiler.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : state(seed) {}
    // Seeded from the wall clock and a per-process counter.
    static SeededRandom FromClock();

    std::uint64_t NextU64();
    int Next(int n) override;

private:
    std::uint64_t state;
};

}  // namespace brimlow
