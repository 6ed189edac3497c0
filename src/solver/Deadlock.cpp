// SPDX-License-Identifier: MIT
#include "solver/Deadlock.h"

#include <array>

namespace brimlow::solver {

namespace {

constexpr std::uint64_t Bit(CardId c) { return 1ULL << c; }

// The cards of `suit` below `rank`.
constexpr std::uint64_t LowerOfSuit(int suit, int rank) { return ((1ULL << (rank - 1)) - 1) << (suit * 13); }

}  // namespace

bool IsDeadlocked(const Position& p) {
    constexpr std::uint64_t ALL = (1ULL << CARD_COUNT) - 1;
    std::array<std::int8_t, CARD_COUNT> pileOf;
    std::array<std::int8_t, CARD_COUNT> indexOf;
    pileOf.fill(-1);
    std::uint64_t tableau = 0;
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        for (int i = 0; i < p.PileSize(j); ++i) {
            const CardId c = p.At(j, i);
            pileOf[c] = static_cast<std::int8_t>(j);
            indexOf[c] = static_cast<std::int8_t>(i);
            tableau |= Bit(c);
        }
    }
    std::uint64_t left = ALL & ~tableau;
    // Have all cards above index `t` of pile `q` left?
    auto clearAbove = [&](int q, int t) {
        for (int i = t + 1; i < p.PileSize(q); ++i) {
            if (!(left & Bit(p.At(q, i)))) return false;
        }
        return true;
    };
    for (bool changed = true; changed && (left & tableau) != tableau;) {
        changed = false;
        for (int j = 0; j < TABLEAU_COUNT; ++j) {
            // A face-down card turns over only once it is on top, so it never leaves as part of
            // a run: the cards on it leave first, and it never goes along with the card under it.
            const int down = p.FaceDown(j);
            bool aboveLeft = true;        // every card above index i has left
            bool clearAboveNext = false;  // the same test for index i + 1, allowing a run on it
            for (int i = p.PileSize(j) - 1; i >= 0; --i) {
                const CardId c = p.At(j, i);
                const bool clear = aboveLeft || (i >= down && FitsOn(p.At(j, i + 1), c) && clearAboveNext);
                if (clear && !(left & Bit(c))) {
                    const int rank = RankOf(c), suit = SuitOf(c);
                    bool out = rank == KING || (left & LowerOfSuit(suit, rank)) == LowerOfSuit(suit, rank) ||
                               (i > down && (left & Bit(p.At(j, i - 1))) && FitsOn(c, p.At(j, i - 1)));
                    for (int hostSuit : {(suit + 1) & 3, (suit + 3) & 3}) {
                        if (out) break;
                        const CardId h = MakeCard(hostSuit, rank + 1);
                        // A host still in this pile is under c, or on it and so not a top c could reach.
                        out = (left & Bit(h)) || (pileOf[h] != j && clearAbove(pileOf[h], indexOf[h]));
                    }
                    if (out) {
                        left |= Bit(c);
                        changed = true;
                    }
                }
                aboveLeft = aboveLeft && (left & Bit(c));
                clearAboveNext = clear;
            }
        }
    }
    return (left & tableau) != tableau;
}

}  // namespace brimlow::solver
