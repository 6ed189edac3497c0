// SPDX-License-Identifier: MIT
#include "solver/Deadlock.h"

#include "solver/Talon.h"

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

constexpr std::uint64_t KINGS =
    Bit(MakeCard(0, KING)) | Bit(MakeCard(1, KING)) | Bit(MakeCard(2, KING)) | Bit(MakeCard(3, KING));

}  // namespace

bool IsDeadlocked(const Position& p) {
    constexpr std::uint64_t ALL = (1ULL << CARD_COUNT) - 1;
    // The tableau cards pile by pile, each from the top down, with what the rules ask of their
    // place worked out once: the passes below only test and grow sets.
    struct Place {
        std::uint64_t card;       // its bit
        std::uint64_t on;         // the card lying on it (none for a top)
        std::uint64_t under;      // the card it lies on (none at the bottom)
        std::uint64_t hosts;      // the cards it may be put on
        std::uint64_t hostsAway;  // those of them outside its pile
        std::uint64_t lower;      // the lower cards of its suit
        std::uint64_t onLower;    // the same for the card on it
        std::uint64_t twin;
        bool king;
        // Face up with the card on it fitting: picked up from here, the two go together.
        bool inRun;
        // It fits on the face-up card under it, so it may travel along with that card.
        bool rides;
    };
    std::array<Place, CARD_COUNT> places;
    int count = 0;
    // The places that ride, in the same order: a run is carried up from its base in one pass
    // when they are looked at from the last.
    std::array<std::uint8_t, CARD_COUNT> riders;
    int riderCount = 0;
    std::uint64_t tableau = 0;
    // A tableau card is a top in its place once the card on it leaves by a move of its own
    // (carried along, it would take this one with it).
    std::uint64_t inPlace = 0;
    std::array<std::uint8_t, TABLEAU_COUNT + 1> pileStart;  // pile j's places: pileStart[j] up to pileStart[j + 1]
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        pileStart[j] = static_cast<std::uint8_t>(count);
        const int size = p.PileSize(j), down = p.FaceDown(j);
        std::uint64_t pileMask = 0;
        for (int i = 0; i < size; ++i) pileMask |= Bit(p.At(j, i));
        tableau |= pileMask;
        if (size > 0) inPlace |= Bit(p.Top(j));
        // A face-down card turns over only once it is on top, so it never moves as part of a
        // run: the cards on it leave first, and it never goes along with the card under it.
        // The card on this one, from the step before (none on a top).
        std::uint64_t on = 0, onLower = 0, onHosts = 0;
        for (int i = size - 1; i >= 0; --i) {
            const CardId c = p.At(j, i);
            Place& x = places[count++];
            x.on = on;
            x.onLower = onLower;
            x.card = Bit(c);
            x.hosts = MASKS.hosts[c];
            x.hostsAway = MASKS.hosts[c] & ~pileMask;
            x.lower = MASKS.lower[c];
            x.twin = Bit(MASKS.twin[c]);
            x.king = (KINGS & x.card) != 0;
            x.inRun = i >= down && (onHosts & x.card) != 0;
            x.under = i > 0 ? Bit(p.At(j, i - 1)) : 0;
            x.rides = i > down && (x.hosts & x.under) != 0;
            if (x.rides) riders[riderCount++] = static_cast<std::uint8_t>(count - 1);
            on = x.card;
            onLower = x.lower;
            onHosts = x.hosts;
        }
    }
    pileStart[TABLEAU_COUNT] = static_cast<std::uint8_t>(count);
    // Each set only grows, so the loop ends; each holds every card for which the event can happen
    // in some line of play (and perhaps more). The rules only ever ask for cards to be in sets,
    // so the order they are applied in changes nothing but the number of passes.
    std::uint64_t left = ALL & ~tableau;  // leaves its place (talon and foundation cards have)
    std::uint64_t own = 0;                // leaves its place by a move of its own, not carried
    std::uint64_t placed = 0;             // lies on the tableau away from its place
    std::uint64_t top = 0;                // is a pile's top card away from its place
    // Cards that can get home: each suit's run from the ace, as far as every card in it can be
    // a top (or is in the talon) once the card below it is home.
    std::uint64_t home = 0;
    std::array<int, SUIT_COUNT> homeRank{};
    for (int s = 0; s < SUIT_COUNT; ++s) {
        homeRank[s] = p.Foundation(s);
        home |= ((1ULL << homeRank[s]) - 1) << (s * 13);
    }
    auto homeReady = [&](std::uint64_t lower) { return (home & lower) == lower; };
    // In draw three a talon card can be played only once turning the stock shows it: from here,
    // or after a card before it has left the talon (which shifts the groups of three), or once
    // the card after it has left (which leaves it on top of the waste).
    const bool drawThree = p.Draw() == DrawMode::Three;
    std::uint64_t talonOpen = p.TalonCards();
    if (drawThree) {
        talonOpen = 0;
        for (std::uint32_t m = ReachFrom(p.Draw(), p.TalonSize(), p.Waste()).mask; m != 0; m &= m - 1) {
            talonOpen |= Bit(p.TalonAt(std::countr_zero(m)));
        }
    }
    const std::uint64_t foundations = ALL & ~tableau & ~p.TalonCards();
    for (;;) {
        const std::uint64_t wasLeft = left, wasOwn = own, wasPlaced = placed, wasTop = top, wasHome = home,
                            wasTalonOpen = talonOpen;
        if (drawThree) {
            const std::uint64_t playable = KINGS | FitOnAny(top | inPlace);
            auto leaves = [&](CardId c) {
                return (talonOpen & Bit(c)) && ((playable & Bit(c)) || homeReady(MASKS.lower[c]));
            };
            bool before = false;
            for (int i = 0; i < p.TalonSize(); ++i) {
                const CardId c = p.TalonAt(i);
                if (before || (i + 1 < p.TalonSize() && leaves(p.TalonAt(i + 1)))) talonOpen |= Bit(c);
                before = before || leaves(c);
            }
        }
        const std::uint64_t outside = foundations | talonOpen;
        const std::uint64_t reachable = outside | top | inPlace;
        for (int s = 0; s < SUIT_COUNT; ++s) {
            while (homeRank[s] < KING && (reachable & Bit(MakeCard(s, homeRank[s] + 1)))) home |= Bit(MakeCard(s, ++homeRank[s]));
        }
        // Talon and foundation cards are tops wherever they are put.
        const std::uint64_t outsideOpen = outside & (KINGS | FitOnAny(top | inPlace));
        placed |= outsideOpen;
        top |= outsideOpen;
        std::uint64_t clearCards = 0, shedCards = 0;  // as found in this pass
        for (int j = 0; j < TABLEAU_COUNT; ++j) {
        // `clearNext`: the card on this one can be picked up with what lies on it; `shedNext`:
        // moved with a load, it can get rid of it. Neither counts for a top (not in a run).
        bool clearNext = false, shedNext = true;
        for (int k = pileStart[j]; k < pileStart[j + 1]; ++k) {
            const Place& x = places[k];
            const bool alone = (inPlace & x.card) != 0;
            const bool clear = alone || (x.inRun && clearNext);
            // Neither free nor ever put elsewhere, it has not left yet, and neither can any
            // card under it: the rest of the pile waits for a later pass.
            if (!clear && (placed & x.card) == 0) break;
            // A host under the card in its pile cannot be reached before the card leaves.
            const bool hostAway = x.king | (((x.hosts & top) | (x.hostsAway & inPlace)) != 0);
            const bool toHost = clear && hostAway;
            const bool home = alone && homeReady(x.lower);
            if (toHost || home) {
                left |= x.card;
                own |= x.card;
                inPlace |= x.under;
                if ((left & tableau) == tableau) return false;
            }
            if (toHost) placed |= x.card;
            // From the foundation it may come back onto a host.
            if (home && (x.king || (x.hosts & (top | inPlace)) != 0)) {
                placed |= x.card;
                top |= x.card;
            }
            // Where it is put it is a top if it went alone, or once the card carried on it
            // leaves for its other host, or for home after getting rid of its own load.
            const bool shed = !x.inRun | (((own & x.on) | ((top | inPlace) & x.twin)) != 0) |
                              (shedNext & homeReady(x.onLower));
            if (shed && (placed & x.card) != 0) top |= x.card;
            if (clear) clearCards |= x.card;
            if (shed) shedCards |= x.card;
            clearNext = clear;
            shedNext = shed;
        }
        }
        // Along with the card under it, when that card is put on the tableau (bottom up, so a
        // whole run follows its base at once); put there, it is a top as above.
        for (int r = riderCount - 1; r >= 0; --r) {
            const Place& x = places[riders[r]];
            if ((clearCards & x.card) != 0 && (placed & x.under) != 0) {
                left |= x.card;
                placed |= x.card;
                if ((shedCards & x.card) != 0) top |= x.card;
            }
        }
        // Every card must leave the tableau to win; the passes stop as soon as every one can.
        if ((left & tableau) == tableau) return false;
        if (left == wasLeft && own == wasOwn && placed == wasPlaced && top == wasTop && home == wasHome &&
            talonOpen == wasTalonOpen) {
            return true;
        }
    }
}

bool DeadlockMemo::IsDeadlocked(const Position& p) {
    // The answer rides in the key's lowest bit.
    const std::uint64_t key = KeyOf(p);
    if (const std::uint64_t slot = slots[SlotOf(key)]; (slot | 1) == key) return (slot & 1) == 0;
    if (++misses > 4 * slots.size() && slots.size() < MAX_SLOTS) {
        slots.assign(slots.size() * 8, 0);
        misses = 0;
    }
    std::uint64_t& slot = slots[SlotOf(key)];
    const bool lost = solver::IsDeadlocked(p);
    slot = lost ? key & ~1ULL : key;
    return lost;
}

}  // namespace brimlow::solver
