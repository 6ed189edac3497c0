// SPDX-License-Identifier: MIT
#include "solver/TranspositionTable.h"

#include <algorithm>
#include <bit>

namespace brimlow::solver {

namespace {
constexpr std::size_t MIN_SLOTS = 1024;
constexpr std::size_t START_SLOTS = 1 << 16;
// Slot 0 marks a free slot, so a key whose upper bits are all 0 is stored with one of them set.
constexpr std::uint64_t KEY_BITS = ~std::uint64_t{31};
constexpr std::uint64_t StoredKey(std::uint64_t key) { return (key & KEY_BITS) == 0 ? 32 : key & KEY_BITS; }
std::size_t SlotsFor(std::size_t maxBytes) {
    return std::max(MIN_SLOTS, std::bit_floor(std::max<std::size_t>(maxBytes / sizeof(std::uint64_t), 1)));
}
}  // namespace

void TranspositionTable::Widen(std::size_t maxBytes) { maxSlots = std::max(maxSlots, SlotsFor(maxBytes)); }

TranspositionTable::TranspositionTable(std::size_t maxBytes)
    : maxSlots(SlotsFor(maxBytes)) {
    slots.assign(std::min(START_SLOTS, maxSlots), 0);
}

TranspositionTable::Result TranspositionTable::Add(std::uint64_t key, int waste, std::uint32_t covering) {
    if ((count + 1) * 2 > slots.size() && slots.size() * 2 <= maxSlots) Grow();
    if ((count + 1) * 10 > slots.size() * 9) return Result::Full;
    const std::uint64_t k = StoredKey(key);
    covering |= 1u << waste;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Home(k);; i = (i + 1) & mask) {
        const std::uint64_t s = slots[i];
        if ((s & KEY_BITS) == k && (covering >> (s & WASTE_BITS) & 1)) return Result::Present;
        if (s == 0) {
            slots[i] = k | static_cast<std::uint64_t>(waste);
            ++count;
            return Result::Added;
        }
    }
}

bool TranspositionTable::Contains(std::uint64_t key, std::uint32_t covering) const {
    const std::uint64_t k = StoredKey(key);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Home(k);; i = (i + 1) & mask) {
        const std::uint64_t s = slots[i];
        if ((s & KEY_BITS) == k && (covering >> (s & WASTE_BITS) & 1)) return true;
        if (s == 0) return false;
    }
}

void TranspositionTable::Remove(std::uint64_t key, int waste) {
    const std::uint64_t k = StoredKey(key) | static_cast<std::uint64_t>(waste);
    const std::size_t mask = slots.size() - 1;
    std::size_t i = Home(k);
    while (slots[i] != k) {
        if (slots[i] == 0) return;
        i = (i + 1) & mask;
    }
    // Backward-shift deletion: move later slots of the probe run into the hole they would pass.
    for (std::size_t j = (i + 1) & mask; slots[j] != 0; j = (j + 1) & mask) {
        const std::size_t home = Home(slots[j]);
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
    for (std::uint64_t s : old) {
        if (s == 0) continue;
        std::size_t i = Home(s);
        while (slots[i] != 0) i = (i + 1) & mask;
        slots[i] = s;
    }
}

}  // namespace brimlow::solver
