// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "control/SeededRandom.h"

namespace controltest {

// A reproducible deal order: the 52 card ids shuffled by the seed.
inline std::vector<int> ShuffledIds(std::uint64_t seed) {
    std::vector<int> ids(52);
    for (int i = 0; i < 52; ++i) ids[static_cast<size_t>(i)] = i;
    brimlow::SeededRandom random(seed);
    for (int i = 51; i > 0; --i)
        std::swap(ids[static_cast<size_t>(i)], ids[static_cast<size_t>(random.Next(i + 1))]);
    return ids;
}

}  // namespace controltest
