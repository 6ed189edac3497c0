// SPDX-License-Identifier: MIT
// The set of positions already searched, keyed by `Position::Key()`: open addressing over 64-bit
// keys, growing by doubling until the memory budget is reached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/LargeTable.h"

namespace brimlow::solver {

class TranspositionTable {
public:
    enum class Result { Added, Present, Full };

    explicit TranspositionTable(std::size_t maxBytes);

    Result Add(std::uint64_t key);
    bool Contains(std::uint64_t key) const;
    // Starts loading the slot where a look-up of `key` begins.
    void Prefetch(std::uint64_t key) const { __builtin_prefetch(&slots[static_cast<std::size_t>(key) & (slots.size() - 1)]); }
    // Forgets `key` if present.
    void Remove(std::uint64_t key);
    // Lets the table grow up to `maxBytes` from now on (never less than before).
    void Widen(std::size_t maxBytes);
    std::size_t Count() const { return count; }
    std::size_t Bytes() const { return slots.size() * sizeof(std::uint64_t); }

private:
    void Grow();

    LargeTable slots;
    std::size_t count = 0;
    std::size_t maxSlots;
};

}  // namespace brimlow::solver
