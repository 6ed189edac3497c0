// SPDX-License-Identifier: MIT
// A proof that a position is lost: some tableau card can never leave its pile, because every way
// out waits, through a chain of other cards, on the card itself.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/LargeTable.h"
#include "solver/Position.h"

namespace brimlow::solver {

// Over-approximates what can ever happen to each card, ignoring the order of events, as the
// least sets closed under the ways cards move: a tableau card leaves its place by a move of its
// own (onto a host that can be a top, or home once every lower card of its suit can be home and
// nothing lies on it) or carried on the card under it; a suit gets home card by card, each one a
// top somewhere or in the talon when its turn comes; a host is a top in its place once the card
// on it leaves by a move of its own, and away from its place once it was put there alone or the
// card carried on it can leave for its other host or for home; talon and foundation cards become
// hosts only once they can be put on the tableau themselves; in draw three a talon card counts
// only once the stock can show it (now, after a card before it has left, or once the card after
// it has). A face-down card never moves as
// part of a run. Every card must leave the tableau to win: a card that cannot proves the
// position lost.
bool IsDeadlocked(const Position& p);

// `IsDeadlocked` remembered in draw one, by the tableau alone (talon and foundation cards count
// alike there), for the many positions of a search that differ only there; positions are kept
// whole (`Position::Codes`), so an answer is never another position's. In draw three, where the
// talon's order matters, a search hardly ever asks twice about one position (about one in twenty),
// so the answer is worked out afresh, which costs less than the look-up.
class DeadlockMemo {
public:
    bool IsDeadlocked(const Position& p);
    // Starts loading the slot `IsDeadlocked(p)` will look at.
    void Prefetch(const Position& p) const {
        if (p.Draw() == DrawMode::One) __builtin_prefetch(&slots[SlotOf(KeyOf(p))]);
    }

private:
    using Slot = Position::Code;
    // A used slot's mark and its answer, in the free bits of the codes.
    static constexpr std::uint64_t USED = std::uint64_t{1} << 63;
    static constexpr std::uint64_t LOST = std::uint64_t{1} << 62;
    static Slot KeyOf(const Position& p) {
        Slot k = p.Codes();
        k[2] = (k[2] & ~Position::CODE_TALON_BITS) | USED;
        return k;
    }
    std::size_t SlotOf(const Slot& key) const;

    // Small for the many quick solves, larger as a search goes on.
    static constexpr std::size_t FIRST_SLOTS = 1 << 12;
    static constexpr std::size_t MAX_SLOTS = 1 << 20;
    std::vector<Slot, LargeTableAllocator<Slot>> slots = decltype(slots)(FIRST_SLOTS, Slot{});
    std::size_t misses = 0;
};

}  // namespace brimlow::solver
