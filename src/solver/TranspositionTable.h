// SPDX-License-Identifier: MIT
// The set of positions already searched: open addressing over 64-bit slots, growing by doubling
// until the memory budget is reached. A slot holds a key's upper 59 bits and a waste class
// (`Position::WasteClass`) in the lowest five, and all classes of one key share a home slot, so
// that one probe run answers whether a position is known with a waste that leads to this one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "solver/LargeTable.h"

namespace brimlow::solver {

class TranspositionTable {
public:
    enum class Result { Added, Present, Full };

    explicit TranspositionTable(std::size_t maxBytes);

    // Adds `key` with `waste` unless it is present with one of the classes in `covering` (bits;
    // `waste` is taken to be among them).
    Result Add(std::uint64_t key, int waste = 0, std::uint32_t covering = 0);
    // Is `key` present with one of the classes in `covering`?
    bool Contains(std::uint64_t key, std::uint32_t covering = 1) const;
    // Starts loading the slot where a look-up of `key` begins.
    void Prefetch(std::uint64_t key) const { __builtin_prefetch(&slots[Home(key)]); }
    // Forgets `key` with `waste` if present.
    void Remove(std::uint64_t key, int waste = 0);
    // Lets the table grow up to `maxBytes` from now on (never less than before).
    void Widen(std::size_t maxBytes);
    std::size_t Count() const { return count; }
    std::size_t Bytes() const { return slots.size() * sizeof(std::uint64_t); }

private:
    static constexpr std::uint64_t WASTE_BITS = 31;
    std::size_t Home(std::uint64_t slot) const {
        return static_cast<std::size_t>(slot >> 5) & (slots.size() - 1);
    }
    void Grow();

    LargeTable slots;
    std::size_t count = 0;
    std::size_t maxSlots;
};

}  // namespace brimlow::solver
