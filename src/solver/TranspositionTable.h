// SPDX-License-Identifier: MIT
// The set of positions already searched, each kept whole (`Position::Codes`, with the demand a
// position was reached with and its waste class, `Position::WasteClass`), so that two positions are
// never taken for one and a search that runs out of positions proves the loss. Open addressing over
// 24-byte slots, growing until the memory budget is reached; all waste classes of one position
// share a home slot, so that one probe run answers whether a position is known with a waste that
// leads to this one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/LargeTable.h"
#include "solver/Position.h"

namespace brimlow::solver {

// A position as the table keeps it: its codes, and in the free bits of the last word the demand
// (see `Follow`) and the pile it names, by that pile's top card.
struct TableKey {
    Position::Code words{};
    std::uint64_t hash = 0;  // of the words, worked out once

    TableKey() = default;
    static TableKey Of(const Position& p) { return TableKey(p.Codes()); }
    // `top` is the named pile's top card, or CARD_COUNT for an empty pile.
    TableKey WithDemand(int follow, int top) const {
        Position::Code w = words;
        w[2] |= static_cast<std::uint64_t>(follow << 6 | top) << Position::CODE_FREE_SHIFT;
        return TableKey(w);
    }
    // The words' hash; the bits above the demand (a table's own) are left out.
    static std::uint64_t HashOf(const Position::Code& w);

private:
    explicit TableKey(const Position::Code& w) : words(w), hash(HashOf(w)) {}
};

// A key with its waste class as 24 bytes: the class and a set bit marking a used slot go above the
// demand.
struct TableSlot {
    using Words = Position::Code;
    static constexpr int WASTE_SHIFT = Position::CODE_FREE_SHIFT + 8;
    static constexpr std::uint64_t WASTE_BITS = std::uint64_t{31} << WASTE_SHIFT;
    static constexpr std::uint64_t USED = std::uint64_t{1} << 63;

    static Words Make(const TableKey& key, int waste) {
        Words s = key.words;
        s[2] |= USED | static_cast<std::uint64_t>(waste) << WASTE_SHIFT;
        return s;
    }
    static int WasteOf(const Words& s) { return static_cast<int>((s[2] & WASTE_BITS) >> WASTE_SHIFT); }
    static bool Free(const Words& s) { return s[2] == 0; }
    // Do `a` and `b` (slots or plain key words) hold the same key?
    static bool SameButWaste(const Words& a, const Words& b) {
        return a[0] == b[0] && a[1] == b[1] && ((a[2] ^ b[2]) & ~(WASTE_BITS | USED)) == 0;
    }
};

// Test hooks: the bits of a position's hash that place it in the table (fewer force positions
// into the same probe runs), and a table that takes positions whose kept hash bits agree for one,
// as a table of hashes would, to show the fault that keeping them whole rules out.
struct TableTestHooks {
    int hashBits = 64;
    bool hashesOnly = false;
};

class TranspositionTable {
public:
    enum class Result { Added, Present, Full };

    explicit TranspositionTable(std::size_t maxBytes, TableTestHooks hooks = {});

    // Adds `key` with `waste` unless it is present with one of the classes in `covering` (bits;
    // `waste` is taken to be among them).
    Result Add(const TableKey& key, int waste = 0, std::uint32_t covering = 0);
    // Is `key` present with one of the classes in `covering`?
    bool Contains(const TableKey& key, std::uint32_t covering = 1) const;
    // Starts loading the slot where a look-up of `key` begins.
    void Prefetch(const TableKey& key) const { __builtin_prefetch(&slots[Home(Placed(key.hash))]); }
    // Forgets `key` with `waste` if present.
    void Remove(const TableKey& key, int waste = 0);
    // Lets the table grow up to `maxBytes` from now on (never less than before).
    void Widen(std::size_t maxBytes);
    std::size_t Count() const { return count; }
    std::size_t Bytes() const { return slots.size() * sizeof(Slot); }

private:
    using Slot = TableSlot::Words;
    // The hash that places a key, from the key's own (fewer bits when a test asks for them).
    std::uint64_t Placed(std::uint64_t hash) const;
    // The hash's upper half scaled to the table, whose size need not be a power of two.
    std::size_t Home(std::uint64_t hash) const {
        return static_cast<std::size_t>(((hash >> 32) * slots.size()) >> 32);
    }
    bool SameButWaste(const Slot& a, const Slot& b) const {
        if (hooks.hashesOnly) return Placed(TableKey::HashOf(a)) == Placed(TableKey::HashOf(b));
        return TableSlot::SameButWaste(a, b);
    }
    void Grow();

    using Storage = std::vector<Slot, LargeTableAllocator<Slot>>;
    TableTestHooks hooks;
    std::uint64_t hashMask;
    Storage slots;
    std::size_t count = 0;
    std::size_t maxSlots;
};

// Positions searched with a demand: most of a search's positions, yet each leads in a move or two
// back to a position without one, and one met again is mostly met again soon. So they are kept in
// a cache, one per slot, the newest in place of what was there, and the table keeps its room for
// the others; one forgotten is searched again, which costs a little time and changes no answer.
class PositionCache {
public:
    // Grows with the positions put in, up to `maxBytes`.
    explicit PositionCache(std::size_t maxBytes);

    // Is `key` known with `waste` or one of the classes in `covering`?
    bool Contains(const TableKey& key, int waste, std::uint32_t covering) const;
    // Keeps `key` with `waste`, in place of what its slot held.
    void Put(const TableKey& key, int waste);
    void Prefetch(const TableKey& key) const { __builtin_prefetch(&slots[SlotOf(key)]); }
    // Forgets `key` if it is there.
    void Forget(const TableKey& key);
    std::size_t Bytes() const { return slots.size() * sizeof(TableSlot::Words); }

private:
    std::size_t SlotOf(const TableKey& key) const { return static_cast<std::size_t>(key.hash >> shift); }

    std::vector<TableSlot::Words, LargeTableAllocator<TableSlot::Words>> slots;
    int shift;  // 64 less the bits of the slot index
    std::size_t maxSlots;
    std::size_t added = 0;
};

}  // namespace brimlow::solver
