// SPDX-License-Identifier: MIT
#include "solver/TranspositionTable.h"

#include <algorithm>
#include <bit>

namespace brimlow::solver {

namespace {

// Keeps searched positions whole in two stores. The table probes linearly from a home slot derived
// from a hash that leaves out the waste class, so one run holds all entries of a position; adding,
// finding and removing walk that run up to a free slot. It must therefore always keep a free slot,
// and a removal must leave no gap inside a run. The cache looks at a single slot per key and
// overwrites it. On growth the table places its entries again, while the cache drops them.
constexpr std::size_t MIN_SLOTS = 1024;
constexpr std::size_t START_SLOTS = 1 << 14;

std::size_t SlotsFor(std::size_t maxBytes) {
    return std::max(MIN_SLOTS, maxBytes / sizeof(Position::Code));
}

}  // namespace

TranspositionTable::TranspositionTable(std::size_t maxBytes, TableTestHooks testHooks)
    : hooks(testHooks),
      hashMask(testHooks.hashBits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << testHooks.hashBits) - 1),
      maxSlots(SlotsFor(maxBytes)) {
    // Assigned here and not in the initialiser list because `maxSlots` is declared after `slots`
    // and gets its value later.
    slots.assign(std::min(START_SLOTS, maxSlots), Slot{});
}

std::uint64_t TableKey::HashOf(const Position::Code& w) {
    // Masks off the waste class and the used mark, so a stored slot hashes like the key it came
    // from; `Remove` and `Grow` find homes from slots that way.
    constexpr std::uint64_t KEY_BITS = (std::uint64_t{1} << (Position::CODE_FREE_SHIFT + 8)) - 1;
    // Each word spread by its own odd multiplier, then the sum mixed once.
    std::uint64_t h = w[0] * 0x9e3779b97f4a7c15ULL ^ (w[1] + 0x2545f4914f6cdd1dULL) * 0xc2b2ae3d27d4eb4fULL ^
                      ((w[2] & KEY_BITS) + 0x632be59bd9b4e019ULL) * 0x165667b19e3779f9ULL;
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ULL;
    return h ^ (h >> 32);
}

// `Home` reads only the upper 32 bits, so a hash cut to 4 bits would always land in slot 0 without
// the multiplication; with it there are up to 16 homes.
std::uint64_t TranspositionTable::Placed(std::uint64_t hash) const {
    // Fewer bits (a test's) are spread again over the table.
    return hashMask == ~std::uint64_t{0} ? hash : (hash & hashMask) * 0x9e3779b97f4a7c15ULL;
}

void TranspositionTable::Widen(std::size_t maxBytes) {
    maxSlots = std::max(maxSlots, SlotsFor(maxBytes));
}

TranspositionTable::Result TranspositionTable::Add(const TableKey& key, int waste, std::uint32_t covering) {
    // Doubles beyond half full: 16,384 slots grow at the 8,193rd entry. Once at `maxSlots` the
    // table fills to nine tenths, and the slots left free are what ends every probe loop.
    if ((count + 1) * 2 > slots.size() && slots.size() < maxSlots) Grow();
    if ((count + 1) * 10 > slots.size() * 9) return Result::Full;
    const Slot k = TableSlot::Make(key, waste);
    covering |= 1u << waste;
    const std::size_t n = slots.size();
    for (std::size_t i = Home(Placed(key.hash));; i = i + 1 == n ? 0 : i + 1) {
        const Slot& s = slots[i];
        if (TableSlot::Free(s)) {
            slots[i] = k;
            ++count;
            return Result::Added;
        }
        // A match in a class outside `covering` does not end the walk: the same position may lie
        // further on in another class, or be added as a second entry.
        if (SameButWaste(s, k) && (covering >> TableSlot::WasteOf(s) & 1)) return Result::Present;
    }
}

bool TranspositionTable::Contains(const TableKey& key, std::uint32_t covering) const {
    // The class given here is arbitrary, since the comparison ignores it and `covering` is tested
    // separately.
    const Slot k = TableSlot::Make(key, 0);
    const std::size_t n = slots.size();
    for (std::size_t i = Home(Placed(key.hash));; i = i + 1 == n ? 0 : i + 1) {
        const Slot& s = slots[i];
        if (TableSlot::Free(s)) return false;
        if (SameButWaste(s, k) && (covering >> TableSlot::WasteOf(s) & 1)) return true;
    }
}

void TranspositionTable::Remove(const TableKey& key, int waste) {
    const Slot k = TableSlot::Make(key, waste);
    const std::size_t n = slots.size();
    auto next = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
    std::size_t i = Home(Placed(key.hash));
    while (slots[i] != k) {
        if (TableSlot::Free(slots[i])) return;
        i = next(i);
    }
    // Backward-shift deletion: move later slots of the probe run into the hole they would pass.
    for (std::size_t j = next(i); !TableSlot::Free(slots[j]); j = next(j)) {
        const std::size_t home = Home(Placed(TableKey::HashOf(slots[j])));
        // Movable unless its home lies cyclically in (i, j].
        const bool homeInRange = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        // With the hole at 5 and an entry at 7, home 6 must stay, as a probe from 6 would never
        // look at 5; home 4 moves to 5, and 7 becomes the hole.
        if (!homeInRange) {
            slots[i] = slots[j];
            i = j;
        }
    }
    slots[i] = Slot{};
    --count;
}

void TranspositionTable::Grow() {
    Storage old(std::min(slots.size() * 2, maxSlots), Slot{});
    // After the swap `old` holds the entries and `slots` the larger empty storage; both exist
    // until the end. Homes scale with the size, so each entry is placed anew.
    old.swap(slots);
    const std::size_t n = slots.size();
    for (const Slot& s : old) {
        if (TableSlot::Free(s)) continue;
        std::size_t i = Home(Placed(TableKey::HashOf(s)));
        while (!TableSlot::Free(slots[i])) i = i + 1 == n ? 0 : i + 1;
        slots[i] = s;
    }
}

namespace {
constexpr int FIRST_CACHE_BITS = 12;
constexpr int CACHE_GROWTH_BITS = 2;
}  // namespace

PositionCache::PositionCache(std::size_t maxBytes)
    : slots(std::size_t{1} << FIRST_CACHE_BITS, TableSlot::Words{}),
      shift(64 - FIRST_CACHE_BITS),
      maxSlots(std::max(std::size_t{1} << FIRST_CACHE_BITS,
                        std::bit_floor(maxBytes / sizeof(TableSlot::Words)))) {}

bool PositionCache::Contains(const TableKey& key, int waste, std::uint32_t covering) const {
    const TableSlot::Words& s = slots[SlotOf(key)];
    return !TableSlot::Free(s) && TableSlot::SameButWaste(s, key.words) &&
           ((covering | 1u << waste) >> TableSlot::WasteOf(s) & 1);
}

void PositionCache::Put(const TableKey& key, int waste) {
    // Larger once it has been filled a few times over; what it held is dropped.
    if (++added > 4 * slots.size() && slots.size() < maxSlots) {
        shift -= CACHE_GROWTH_BITS;
        slots.assign(std::size_t{1} << (64 - shift), TableSlot::Words{});
        added = 0;
    }
    slots[SlotOf(key)] = TableSlot::Make(key, waste);
}

// Whatever waste class the position was kept with, it goes.
void PositionCache::Forget(const TableKey& key) {
    TableSlot::Words& s = slots[SlotOf(key)];
    if (!TableSlot::Free(s) && TableSlot::SameButWaste(s, key.words)) s = TableSlot::Words{};
}

}  // namespace brimlow::solver
