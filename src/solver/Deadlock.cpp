// SPDX-License-Identifier: MIT
#include "solver/Deadlock.h"

#include <array>
#include <bit>

namespace brimlow::solver {

namespace {

constexpr std::uint64_t Bit(CardId c) { return 1ULL << c; }

struct CardMasks {
    std::array<std::uint64_t, CARD_COUNT> hosts{};  // the cards it may be put on (none for a king)
    std::array<std::uint64_t, CARD_COUNT> lower{};  // the lower cards of its suit
    std::array<CardId, CARD_COUNT> twin{};          // the other card of its value and colour
};

constexpr CardMasks MakeMasks() {
    CardMasks m;
    for (int c = 0; c < CARD_COUNT; ++c) {
        const CardId card = static_cast<CardId>(c);
        const int rank = RankOf(card), suit = SuitOf(card);
        if (rank < KING) m.hosts[c] = Bit(MakeCard((suit + 1) & 3, rank + 1)) | Bit(MakeCard((suit + 3) & 3, rank + 1));
        m.lower[c] = ((1ULL << (rank - 1)) - 1) << (suit * 13);
        m.twin[c] = MakeCard(suit ^ 2, rank);
    }
    return m;
}

constexpr CardMasks MASKS = MakeMasks();

}  // namespace

bool IsDeadlocked(const Position& p) {
    constexpr std::uint64_t ALL = (1ULL << CARD_COUNT) - 1;
    std::uint64_t tableau = 0;
    std::array<std::uint64_t, TABLEAU_COUNT> pileMask{};
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        for (int i = 0; i < p.PileSize(j); ++i) pileMask[j] |= Bit(p.At(j, i));
        tableau |= pileMask[j];
    }
    // Each set only grows, so the loop ends; each holds every card for which the event can happen
    // in some line of play (and perhaps more).
    std::uint64_t left = ALL & ~tableau;  // leaves its place (talon and foundation cards have)
    std::uint64_t own = 0;                // leaves its place by a move of its own, not carried
    std::uint64_t placed = 0;             // lies on the tableau away from its place
    std::uint64_t top = 0;                // is a pile's top card away from its place
    // A tableau card is a top in its place once the card on it leaves by a move of its own
    // (carried along, it would take this one with it).
    std::uint64_t inPlace = 0;
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        if (p.PileSize(j) > 0) inPlace |= Bit(p.Top(j));
    }
    // Can `c` be put on a host, other than one in the piles `exclude`? A host under the card in
    // its pile cannot be reached before the card leaves.
    auto hostOpen = [&](CardId c, std::uint64_t exclude) {
        return RankOf(c) == KING || (MASKS.hosts[c] & (top | (inPlace & ~exclude))) != 0;
    };
    auto homeReady = [&](CardId c) { return (left & MASKS.lower[c]) == MASKS.lower[c]; };
    bool changed = true;
    auto gain = [&changed](std::uint64_t& set, CardId c) {
        if (!(set & Bit(c))) {
            set |= Bit(c);
            changed = true;
        }
    };
    while (changed && (left & tableau) != tableau) {
        changed = false;
        // Talon and foundation cards are tops wherever they are put.
        for (std::uint64_t outside = ALL & ~tableau & ~top; outside != 0; outside &= outside - 1) {
            const CardId c = static_cast<CardId>(std::countr_zero(outside));
            if (hostOpen(c, 0)) {
                gain(placed, c);
                gain(top, c);
            }
        }
        for (int j = 0; j < TABLEAU_COUNT; ++j) {
            // A face-down card turns over only once it is on top, so it never moves as part of a
            // run: the cards on it leave first, and it never goes along with the card under it.
            const int down = p.FaceDown(j);
            bool clearNext = false;  // the card at i + 1 can be picked up with what lies on it
            bool shedNext = true;    // the card at i + 1, moved with a load, can get rid of it
            for (int i = p.PileSize(j) - 1; i >= 0; --i) {
                const CardId c = p.At(j, i);
                const CardId on = i + 1 < p.PileSize(j) ? p.At(j, i + 1) : c;
                const bool alone = (inPlace & Bit(c)) != 0;
                const bool inRun = on != c && i >= down && FitsOn(on, c);
                const bool clear = alone || (inRun && clearNext);
                bool ownMove = clear && hostOpen(c, pileMask[j]);
                if (alone && homeReady(c)) {
                    ownMove = true;
                    // From the foundation it may come back onto a host.
                    if (hostOpen(c, 0)) {
                        gain(placed, c);
                        gain(top, c);
                    }
                }
                if (ownMove) {
                    gain(left, c);
                    if (!(own & Bit(c))) {
                        gain(own, c);
                        if (i > 0) inPlace |= Bit(p.At(j, i - 1));
                    }
                    if (clear && hostOpen(c, pileMask[j])) gain(placed, c);
                }
                // Along with the card under it, when that card is put on the tableau.
                if (clear && i > down && (placed & Bit(p.At(j, i - 1))) && FitsOn(c, p.At(j, i - 1))) {
                    gain(left, c);
                    gain(placed, c);
                }
                // Where it is put it is a top if it went alone, or once the card carried on it
                // leaves for its other host, or for home after getting rid of its own load.
                const bool shed = !inRun || (own & Bit(on)) || ((top | inPlace) & Bit(MASKS.twin[c])) ||
                                  (shedNext && homeReady(on));
                if (shed && (placed & Bit(c))) gain(top, c);
                clearNext = clear;
                shedNext = shed;
            }
        }
    }
    return (left & tableau) != tableau;
}

bool DeadlockMemo::IsDeadlocked(const Position& p) {
    // The answer rides in the key's lowest bit.
    const std::uint64_t key = p.TableauKey() | 1;
    if (const std::uint64_t slot = slots[(key >> 1) & (slots.size() - 1)]; (slot | 1) == key) return (slot & 1) == 0;
    if (++misses > 4 * slots.size() && slots.size() < MAX_SLOTS) {
        slots.assign(slots.size() * 8, 0);
        misses = 0;
    }
    std::uint64_t& slot = slots[(key >> 1) & (slots.size() - 1)];
    const bool lost = solver::IsDeadlocked(p);
    slot = lost ? key & ~1ULL : key;
    return lost;
}

}  // namespace brimlow::solver
