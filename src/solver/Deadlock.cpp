// SPDX-License-Identifier: MIT
#include "solver/Deadlock.h"

#include <array>
#include <bit>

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
    // Each set only grows, so the loop ends; each holds every card for which the event can happen
    // in some line of play (and perhaps more).
    std::uint64_t left = ALL & ~tableau;  // leaves its place (talon and foundation cards have)
    std::uint64_t own = 0;                // leaves its place by a move of its own, not carried
    std::uint64_t placed = 0;             // lies on the tableau away from its place
    std::uint64_t top = 0;                // is a pile's top card away from its place
    // The card at index i of pile q is a top in its place once the card on it leaves by a move
    // of its own (carried along, it would take this one with it).
    auto topInPlace = [&](int q, int i) { return i + 1 == p.PileSize(q) || (own & Bit(p.At(q, i + 1))); };
    // Can `h` be a top that takes a card from pile `from` (-1: from outside the tableau)? A host
    // under the card in its pile cannot be reached before the card leaves.
    auto open = [&](CardId h, int from) {
        return (top & Bit(h)) || (pileOf[h] >= 0 && pileOf[h] != from && topInPlace(pileOf[h], indexOf[h]));
    };
    auto hostOpen = [&](CardId c, int from) {
        const int rank = RankOf(c), suit = SuitOf(c);
        return rank == KING || open(MakeCard((suit + 1) & 3, rank + 1), from) ||
               open(MakeCard((suit + 3) & 3, rank + 1), from);
    };
    auto homeReady = [&](CardId c) {
        const std::uint64_t lower = LowerOfSuit(SuitOf(c), RankOf(c));
        return (left & lower) == lower;
    };
    for (bool changed = true; changed && (left & tableau) != tableau;) {
        changed = false;
        auto gain = [&](std::uint64_t& set, CardId c) {
            if (!(set & Bit(c))) {
                set |= Bit(c);
                changed = true;
            }
        };
        for (int j = 0; j < TABLEAU_COUNT; ++j) {
            // A face-down card turns over only once it is on top, so it never moves as part of a
            // run: the cards on it leave first, and it never goes along with the card under it.
            const int down = p.FaceDown(j);
            bool clearNext = false;  // the card at i + 1 can be picked up with what lies on it
            bool shedNext = true;    // the card at i + 1, moved with a load, can get rid of it
            for (int i = p.PileSize(j) - 1; i >= 0; --i) {
                const CardId c = p.At(j, i);
                const bool alone = topInPlace(j, i);
                const bool inRun = i + 1 < p.PileSize(j) && i >= down && FitsOn(p.At(j, i + 1), c);
                const bool clear = alone || (inRun && clearNext);
                if (clear && hostOpen(c, j)) {
                    gain(own, c);
                    gain(left, c);
                    gain(placed, c);
                }
                if (alone && homeReady(c)) {
                    gain(own, c);
                    gain(left, c);
                    // From the foundation it may come back onto a host.
                    if (hostOpen(c, -1)) {
                        gain(placed, c);
                        gain(top, c);
                    }
                }
                // Along with the card under it, when that card is put on the tableau.
                if (clear && i > down && (placed & Bit(p.At(j, i - 1))) && FitsOn(c, p.At(j, i - 1))) {
                    gain(left, c);
                    gain(placed, c);
                }
                // Where it is put it is a top if it went alone, or once the card carried on it
                // leaves for its other host, or for home after getting rid of its own load.
                const bool shed = !inRun || (own & Bit(p.At(j, i + 1))) ||
                                  open(MakeCard(SuitOf(c) ^ 2, RankOf(c)), -1) ||
                                  (shedNext && homeReady(p.At(j, i + 1)));
                if (shed && (placed & Bit(c))) gain(top, c);
                clearNext = clear;
                shedNext = shed;
            }
        }
        // Talon and foundation cards are tops wherever they are put.
        for (std::uint64_t outside = ALL & ~tableau & ~top; outside != 0; outside &= outside - 1) {
            const CardId c = static_cast<CardId>(std::countr_zero(outside));
            if (hostOpen(c, -1)) {
                gain(placed, c);
                gain(top, c);
            }
        }
    }
    return (left & tableau) != tableau;
}

bool DeadlockMemo::IsDeadlocked(const Position& p) {
    // The answer rides in the key's lowest bit.
    const std::uint64_t key = p.TableauKey() | 1;
    std::uint64_t& slot = slots[(key >> 1) & (SLOTS - 1)];
    if ((slot | 1) == key) return (slot & 1) == 0;
    const bool lost = solver::IsDeadlocked(p);
    slot = lost ? key & ~1ULL : key;
    return lost;
}

}  // namespace brimlow::solver
