// SPDX-License-Identifier: MIT
// The deal-order form (52 comma-separated card ids; element i is the card at index i of the deal
// array) and seeded random deals that are the same on every platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brimlow::solver {

// Refused (with a reason in `error`) unless the text is 52 distinct ids in 0..51.
std::optional<std::vector<int>> ParseDeal(std::string_view text, std::string* error = nullptr);
std::string FormatDeal(const std::vector<int>& order);

// A small, fast generator with a fixed output for a seed (splitmix64).
class DealRandom {
public:
    explicit DealRandom(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next();
    // Uniform in 0..n-1 without modulo bias.
    std::uint32_t Below(std::uint32_t n);

private:
    std::uint64_t state;
};

// A uniformly shuffled deal order.
std::vector<int> RandomDeal(DealRandom& random);
std::vector<int> RandomDeal(std::uint64_t seed);

}  // namespace brimlow::solver
