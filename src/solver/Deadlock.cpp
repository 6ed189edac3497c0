// SPDX-License-Identifier: MIT
#include "solver/Deadlock.h"

#include "solver/Talon.h"

#include <array>
#include <bit>

namespace brimlow::solver {

namespace {

constexpr std::uint64_t ALL = (1ULL << CARD_COUNT) - 1;
constexpr std::uint64_t SUIT_CARDS = (1ULL << 13) - 1;
constexpr std::uint64_t ACES =
    CardBit(MakeCard(0, 1)) | CardBit(MakeCard(1, 1)) | CardBit(MakeCard(2, 1)) | CardBit(MakeCard(3, 1));
constexpr std::uint64_t SUIT_0 = SUIT_CARDS, SUIT_3 = SUIT_CARDS << 39;

// A card's two hosts are the next value up in the suits beside its own: its "up" host in suit
// (suit + 1) & 3, its "down" host in suit (suit + 3) & 3. Both are whole-suit bit moves, so the
// proof maps sets of cards to their hosts, or hosts to the cards on them, all at once.
constexpr std::uint64_t UpHost(std::uint64_t cards) {
    cards &= ~KINGS;
    return (cards & ~SUIT_3) << 14 | (cards & SUIT_3) >> 38;
}
constexpr std::uint64_t DownHost(std::uint64_t cards) {
    cards &= ~KINGS;
    return (cards & ~SUIT_0) >> 12 | (cards & SUIT_0) << 40;
}
// The cards whose up (down) host is in `hosts`.
constexpr std::uint64_t UpGuest(std::uint64_t hosts) {
    hosts &= ~ACES;
    return (hosts & ~SUIT_0) >> 14 | (hosts & SUIT_0) << 38;
}
constexpr std::uint64_t DownGuest(std::uint64_t hosts) {
    hosts &= ~ACES;
    return (hosts & ~SUIT_3) << 12 | (hosts & SUIT_3) >> 40;
}
// The other card of each one's value and colour.
constexpr std::uint64_t Twins(std::uint64_t cards) { return (cards << 26 | cards >> 26) & ALL; }
// The cards whose lower cards of their suit are all in `home` (an ace-up run in each suit).
constexpr std::uint64_t HomeReady(std::uint64_t home) { return home | (home << 1 & ~ACES & ALL) | ACES; }

// The cards that can get home, given those that `can` (each once every lower card of its suit
// is home): each suit's run of `can` from the ace. Adding one to each suit's ace carries through
// that run (the king is left out so that the carry stays within the suit, and follows the queen).
constexpr std::uint64_t HomeRuns(std::uint64_t can) {
    const std::uint64_t low = can & ALL & ~KINGS;
    const std::uint64_t run = low & ~(low + ACES);
    return run | (can & KINGS & run << 1);
}

// The moves agree with `FitsOn` and undo each other, for every card.
constexpr bool HostMovesAgree() {
    for (int c = 0; c < CARD_COUNT; ++c) {
        const CardId card = static_cast<CardId>(c);
        const std::uint64_t b = CardBit(card);
        std::uint64_t hosts = 0;
        for (int h = 0; h < CARD_COUNT; ++h) {
            if (FitsOn(card, static_cast<CardId>(h))) hosts |= CardBit(static_cast<CardId>(h));
        }
        if ((UpHost(b) | DownHost(b)) != hosts) return false;
        if ((UpGuest(b) | DownGuest(b)) != FitOnAny(b)) return false;
        if (UpHost(b) && UpGuest(UpHost(b)) != b) return false;
        if (DownHost(b) && DownGuest(DownHost(b)) != b) return false;
        if (Twins(b) != CardBit(MakeCard(SuitOf(card) ^ 2, RankOf(card)))) return false;
    }
    return true;
}
static_assert(HostMovesAgree());

// The carry agrees with climbing each suit card by card.
constexpr bool HomeRunsAgree() {
    for (std::uint64_t v = 0; v <= SUIT_CARDS; ++v) {
        const std::uint64_t can =
            v | (v ^ SUIT_CARDS) << 13 | ((v * 7) & SUIT_CARDS) << 26 | (~v & 0x0ff0) << 39;
        std::uint64_t home = 0;
        for (int s = 0; s < SUIT_COUNT; ++s) {
            for (int rank = 1; rank <= KING && (can & CardBit(MakeCard(s, rank))); ++rank) {
                home |= CardBit(MakeCard(s, rank));
            }
        }
        if (HomeRuns(can) != home) return false;
    }
    return true;
}
static_assert(HomeRunsAgree());

}  // namespace

bool IsDeadlocked(const Position& p) {
    // The rules are the same for every card, so the proof works on sets of cards (bit c for card
    // id c) and applies each rule to all cards at once. What a pile adds, the card on a card and
    // the card under it, is read off the deal once: within runs it is a host move, and the card
    // a leaving card uncovers comes from a table.
    std::uint64_t tableau = 0;
    // A tableau card is a top in its place once the card on it leaves by a move of its own
    // (carried along, it would take this one with it).
    std::uint64_t inPlace = 0;
    // The face-up cards that fit on the face-up card under them, and so may travel along with
    // it, by which of their hosts that card is. A face-down card turns over only once it is on
    // top, so it never moves as part of a run.
    std::uint64_t ridesUp = 0, ridesDown = 0;
    // The cards with their up (down) host in their own pile: a host under a card in its pile
    // cannot be reached before the card leaves, and one above it is not a top until it has.
    std::uint64_t upInPile = 0, downInPile = 0;
    // For a tableau card, the card under it (none at the bottom).
    std::array<std::uint64_t, CARD_COUNT> uncovers;
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        const int size = p.PileSize(j), down = p.FaceDown(j);
        if (size == 0) continue;
        std::uint64_t pileMask = 0, under = 0;
        // Up to the lowest face-up card none rides; above it each may ride on the one under it.
        int i = 0;
        for (; i <= down && i < size; ++i) {
            const CardId c = p.At(j, i);
            uncovers[c] = under;
            under = CardBit(c);
            pileMask |= under;
        }
        for (; i < size; ++i) {
            const CardId c = p.At(j, i);
            const std::uint64_t card = CardBit(c);
            uncovers[c] = under;
            ridesUp |= card & UpGuest(under);
            ridesDown |= card & DownGuest(under);
            pileMask |= card;
            under = card;
        }
        tableau |= pileMask;
        inPlace |= under;
        upInPile |= pileMask & UpGuest(pileMask);
        downInPile |= pileMask & DownGuest(pileMask);
    }
    const std::uint64_t riders = ridesUp | ridesDown;
    // Face up with the card on it fitting: picked up from here, the two go together.
    const std::uint64_t inRunUp = UpHost(ridesUp), inRunDown = DownHost(ridesDown);
    const std::uint64_t inRun = inRunUp | inRunDown;
    // The cards the riders among `cards` lie on, and the riders lying on `cards`.
    auto underRider = [&](std::uint64_t cards) {
        return UpHost(cards & ridesUp) | DownHost(cards & ridesDown);
    };
    auto riderOn = [&](std::uint64_t cards) {
        return UpGuest(cards & inRunUp) | DownGuest(cards & inRunDown);
    };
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
    for (int s = 0; s < SUIT_COUNT; ++s) home |= ((1ULL << p.Foundation(s)) - 1) << (s * 13);
    // In draw three a talon card can be played only once turning the stock shows it: from here,
    // or after a card before it has left the talon (which shifts the groups of three), or once
    // the card after it has left (which leaves it on top of the waste).
    const bool drawThree = p.Draw() == DrawMode::Three;
    const std::uint64_t talonCards = p.TalonCards();
    std::uint64_t talonOpen = talonCards;
    if (drawThree) {
        talonOpen = 0;
        for (std::uint32_t m = ReachFrom(p.Draw(), p.TalonSize(), p.Waste()).mask; m != 0; m &= m - 1) {
            talonOpen |= CardBit(p.TalonAt(std::countr_zero(m)));
        }
    }
    std::uint64_t talonLeaving = ~0ULL;  // the talon cards that could leave when last looked at (not yet)
    const std::uint64_t foundations = ALL & ~tableau & ~talonCards;
    std::uint64_t clear = 0;  // can be picked up with all that lies on it
    // The talon cards that can leave once shown, and those that can be put on the tableau.
    auto talonLeavingNow = [&] { return talonCards & (KINGS | FitOnAny(top | inPlace) | HomeReady(home)); };
    auto outsideOpenNow = [&] { return (foundations | talonOpen) & (KINGS | FitOnAny(top | inPlace)); };
    for (;;) {
        if (drawThree && talonOpen != talonCards) {
            const std::uint64_t leaving = talonLeavingNow();
            // Once the first shown card that can leave does, every card after it shows; so does
            // the card before each leaving one, which may leave in turn. Nothing new unless more
            // cards can leave.
            if (leaving != talonLeaving) {
                talonLeaving = leaving;
                int first = 0;
                while (first < p.TalonSize() && (talonOpen & leaving & CardBit(p.TalonAt(first))) == 0) ++first;
                if (first < p.TalonSize()) {
                    while (first > 0 && (leaving & CardBit(p.TalonAt(first - 1))) != 0) --first;
                    for (int i = first > 0 ? first - 1 : 0; i < p.TalonSize(); ++i) {
                        talonOpen |= CardBit(p.TalonAt(i));
                    }
                }
            }
        }
        const std::uint64_t outside = foundations | talonOpen;
        // Talon and foundation cards are tops wherever they are put.
        const std::uint64_t outsideOpen = outsideOpenNow();
        placed |= outsideOpen;
        top |= outsideOpen;
        // Leaving cards uncover the cards under them, which may leave in turn: repeated here
        // so that a pile is worked down in one pass.
        std::uint64_t lastTop;  // the tops the last round started from
        for (;;) {
            lastTop = top;
            home = HomeRuns(home | outside | top | inPlace);
            // Free to be picked up: alone, or with a run on it whose cards are all free (grown
            // from the cards that are newly alone).
            for (std::uint64_t more = inPlace & ~clear; more != 0; more = underRider(more) & ~clear) {
                clear |= more;
            }
            // A host in place counts only away from the card's own pile.
            const std::uint64_t onTop = KINGS | FitOnAny(top);
            const std::uint64_t onUp = UpGuest(inPlace), onDown = DownGuest(inPlace);
            const std::uint64_t hostAway = onTop | (onUp & ~upInPile) | (onDown & ~downInPile);
            const std::uint64_t toHost = clear & hostAway;
            const std::uint64_t toHome = inPlace & HomeReady(home);
            placed |= toHost;
            // From the foundation it may come back onto a host.
            const std::uint64_t back = toHome & (onTop | onUp | onDown);
            placed |= back;
            top |= back;
            const std::uint64_t gone = (toHost | toHome) & ~own;
            if (gone == 0) break;
            own |= gone;
            left |= gone;
            // A rider uncovers its host; the other cards' table is read card by card, and an
            // uncovered card, alone, that can leave as things stand does so at once.
            inPlace |= underRider(gone);
            const std::uint64_t mayLeave = hostAway | HomeReady(home);
            for (std::uint64_t m = gone & ~riders; m != 0; m &= m - 1) {
                for (std::uint64_t u = uncovers[std::countr_zero(m)];; u = uncovers[std::countr_zero(u)]) {
                    inPlace |= u;
                    if ((u & mayLeave & ~own) == 0) break;
                    own |= u;
                    left |= u;
                }
            }
            if ((left & tableau) == tableau) return false;
        }
        // Where it is put it is a top if it went alone, or once the card carried on it leaves
        // for its other host, or for home after getting rid of its own load.
        std::uint64_t shed = ~inRun | underRider(own) | Twins(top | inPlace);
        for (std::uint64_t more; (more = underRider(shed & HomeReady(home)) & ~shed) != 0;) shed |= more;
        top |= shed & placed & tableau;
        // Along with the card under it, when that card is put on the tableau (a whole run follows
        // its base); put there, it is a top as above.
        for (std::uint64_t more; (more = clear & riderOn(placed) & ~placed) != 0;) {
            left |= more;
            placed |= more;
            top |= more & shed;
        }
        // Every card must leave the tableau to win; the passes stop as soon as every one can.
        if ((left & tableau) == tableau) return false;
        // Another pass would add nothing when its steps would start from what they last saw:
        // no new tops since the last round (which found nothing more to leave; the other sets
        // it reads have not changed since), and neither more talon cards that could leave nor
        // more outside cards to put on the tableau.
        if (top == lastTop && (outsideOpenNow() & ~top) == 0 &&
            (!drawThree || talonOpen == talonCards || talonLeavingNow() == talonLeaving)) {
            return true;
        }
    }
}

std::size_t DeadlockMemo::SlotOf(const Slot& key) const {
    const std::uint64_t h = (key[0] * 0x9e3779b97f4a7c15ULL) ^ (key[1] * 0xbf58476d1ce4e5b9ULL) ^
                            (key[2] * 0x94d049bb133111ebULL);
    return static_cast<std::size_t>(h >> 32) & (slots.size() - 1);
}

bool DeadlockMemo::IsDeadlocked(const Position& p) {
    if (p.Draw() == DrawMode::Three) return solver::IsDeadlocked(p);
    const Slot key = KeyOf(p);
    if (const Slot& slot = slots[SlotOf(key)];
        slot[0] == key[0] && slot[1] == key[1] && (slot[2] & ~LOST) == key[2]) {
        return (slot[2] & LOST) != 0;
    }
    if (++misses > 4 * slots.size() && slots.size() < MAX_SLOTS) {
        slots.assign(slots.size() * 8, Slot{});
        misses = 0;
    }
    Slot& slot = slots[SlotOf(key)];
    const bool lost = solver::IsDeadlocked(p);
    slot = key;
    if (lost) slot[2] |= LOST;
    return lost;
}

}  // namespace brimlow::solver
