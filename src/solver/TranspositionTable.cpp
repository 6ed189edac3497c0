// SPDX-License-Identifier: MIT
#include "solver/TranspositionTable.h"

#include <algorithm>
#include <bit>

namespace brimlow::solver {

namespace {
constexpr std::size_t MIN_SLOTS = 1024;
constexpr std::size_t START_SLOTS = 1 << 16;
// Key 0 marks a free slot, so a real key of 0 is stored as 1.
constexpr std::uint64_t Stored(std::uint64_t key) { return key == 0 ? 1 : key; }
std::size_t SlotsFor(std::size_t maxBytes) {
    return std::max(MIN_SLOTS, std::bit_floor(std::max<std::size_t>(maxBytes / sizeof(std::uint64_t), 1)));
}
}  // namespace

void TranspositionTable::Widen(std::size_t maxBytes) { maxSlots = std::max(maxSlots, SlotsFor(maxBytes)); }

TranspositionTable::TranspositionTable(std::size_t maxBytes)
    : maxSlots(SlotsFor(maxBytes)) {
    slots.assign(std::min(START_SLOTS, maxSlots), 0);
}

TranspositionTable::Result TranspositionTable::Add(std::uint64_t key) {
    if ((count + 1) * 2 > slots.size() && slots.size() * 2 <= maxSlots) Grow();
    if ((count + 1) * 10 > slots.size() * 9) return Result::Full;
    const std::uint64_t k = Stored(key);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(k) & mask;; i = (i + 1) & mask) {
        if (slots[i] == k) return Result::Present;
        if (slots[i] == 0) {
            slots[i] = k;
            ++count;
            return Result::Added;
        }
    }
}

bool TranspositionTable::Contains(std::uint64_t key) const {
    const std::uint64_t k = Stored(key);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(k) & mask;; i = (i + 1) & mask) {
        if (slots[i] == k) return true;
        if (slots[i] == 0) return false;
    }
}

void TranspositionTable::Remove(std::uint64_t key) {
    const std::uint64_t k = Stored(key);
    const std::size_t mask = slots.size() - 1;
    std::size_t i = static_cast<std::size_t>(k) & mask;
    while (slots[i] != k) {
        if (slots[i] == 0) return;
        i = (i + 1) & mask;
    }
    // Backward-shift deletion: move later keys of the probe run into the hole they would pass.
    for (std::size_t j = (i + 1) & mask; slots[j] != 0; j = (j + 1) & mask) {
        const std::size_t home = static_cast<std::size_t>(slots[j]) & mask;
        // Movable unless its home lies cyclically in (i, j].
        const bool homeInRange = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (!homeInRange) {
            slots[i] = slots[j];
            i = j;
        }
    }
    slots[i] = 0;
    --count;
}

void TranspositionTable::Grow() {
    LargeTable old(slots.size() * 2, 0);
    old.swap(slots);
    const std::size_t mask = slots.size() - 1;
    for (std::uint64_t k : old) {
        if (k == 0) continue;
        std::size_t i = static_cast<std::size_t>(k) & mask;
        while (slots[i] != 0) i = (i + 1) & mask;
        slots[i] = k;
    }
}

}  // namespace brimlow::solver
