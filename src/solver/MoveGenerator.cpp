// SPDX-License-Identifier: MIT
#include "solver/MoveGenerator.h"

#include <algorithm>
#include <array>

#include "solver/Dominance.h"
#include "solver/Talon.h"

namespace brimlow::solver {

namespace {

constexpr std::int8_t OFF_TABLEAU = 20;

// The foundation cards on which, or on a lower card of whose suit, a card could come to rest
// that is not itself in a foundation (`elsewhere`: face up on the tableau, or in the talon): only
// for those can taking cards back matter, as a card taken back and never built on could have
// stayed home. A card from a foundation counts as one resting on a host only if it is worth
// taking back in turn, so the set grows a value at a time from the lowest until it stays.
std::uint64_t WorthTakingBack(std::uint64_t homeCards, std::uint64_t elsewhere) {
    std::uint64_t worth = 0;
    for (;;) {
        const std::uint64_t next = homeCards & (HostsOfAny(elsewhere | worth) | (worth & ~KINGS) << 1);
        if (next == worth) return worth;
        worth = next;
    }
}

// The cards that could be taken right now, and where from. Sets of cards are bit masks, so most
// questions cost a bit test.
struct Access {
    std::array<std::int8_t, CARD_COUNT> pile;  // a face-up tableau card's pile, else OFF_TABLEAU
    std::uint64_t open = 0;                    // face-up tableau cards and talon cards the stock shows
    std::uint64_t home = 0;                    // foundation cards
    std::uint64_t offTableau = 0;              // talon and foundation cards
    std::uint64_t tops = 0;                    // face-up tableau tops

    // The foundation cards worth taking back, worked out when first asked: most positions never ask.
    std::uint64_t Worth() const {
        if (!worthKnown) {
            worth = WorthTakingBack(home, open);
            worthKnown = true;
        }
        return worth;
    }
    // Could card `z` come to lie on a host: open, or from a foundation where that can matter.
    bool Available(CardId z) const {
        return (open & CardBit(z)) || ((home & CardBit(z)) && (Worth() & CardBit(z)));
    }

private:
    mutable std::uint64_t worth = 0;
    mutable bool worthKnown = false;
};

// The face-up tableau cards of `movable`, pile by pile from the bottom up, as pile * 32 + index.
struct Candidates {
    std::array<std::uint8_t, CARD_COUNT> at;
    int count = 0;
};

// The talon cards that turning the stock can show before another leaves the talon: all of them
// in draw one. A move that only prepares a place for another card can wait until that card
// shows, as nothing but a talon move changes which cards the stock shows.
std::uint64_t ShownTalonCards(const Position& p) {
    if (p.Draw() == DrawMode::One) return p.TalonCards();
    std::uint64_t shown = 0;
    for (std::uint32_t m = ReachFrom(p.Draw(), p.TalonSize(), p.Waste()).mask; m != 0; m &= m - 1) {
        shown |= CardBit(p.TalonAt(__builtin_ctz(m)));
    }
    return shown;
}

// `tops` as found beforehand; the face-up cards of `movable` are listed in `candidates` on the way.
Access Accessible(const Position& p, std::uint64_t tops, std::uint64_t movable, Candidates& candidates) {
    Access a;
    a.pile.fill(OFF_TABLEAU);
    a.tops = tops;
    // The mask and the count stay in locals: byte stores may alias anything, so fields would go
    // through memory on every card. Each card is written to the list and kept only if movable,
    // with no branch on it: whether a card is movable follows no pattern.
    std::uint64_t open = 0;
    int count = 0;
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        const int size = p.PileSize(j), down = p.FaceDown(j);
        for (int i = down; i < size; ++i) {
            const CardId c = p.At(j, i);
            a.pile[c] = static_cast<std::int8_t>(j);
            open |= CardBit(c);
            candidates.at[count] = static_cast<std::uint8_t>(j * Position::MAX_PILE + i);
            count += static_cast<int>(movable >> c & 1);
        }
    }
    candidates.count = count;
    a.open = open;
    a.offTableau = p.TalonCards();
    // Cards deeper in a foundation count too: the ones above them can be taken back first.
    for (int s = 0; s < SUIT_COUNT; ++s) {
        a.offTableau |= ((1ULL << p.Foundation(s)) - 1) << (s * 13);
    }
    a.open |= ShownTalonCards(p);
    a.home = a.offTableau & ~p.TalonCards();
    return a;
}

// Could some card other than `except` be put on `host` if it were uncovered? Cards on pile
// `hostPile` itself are under the host and do not count.
bool SomethingFitsOn(const Access& at, CardId host, int hostPile, CardId except) {
    const int rank = RankOf(host);
    if (rank == 1) return false;
    auto fits = [&](int suit) {
        const CardId z = MakeCard(suit, rank - 1);
        return z != except && at.pile[z] != hostPile && at.Available(z);
    };
    return fits((SuitOf(host) + 1) & 3) || fits((SuitOf(host) + 3) & 3);
}

Move Make(MoveKind kind, int from, int to, int count, int score, std::uint8_t follow = FOLLOW_ANY) {
    Move m;
    m.follow = follow;
    m.kind = kind;
    m.from = static_cast<std::uint8_t>(from);
    m.to = static_cast<std::uint8_t>(to);
    m.count = static_cast<std::uint8_t>(count);
    m.score = static_cast<std::int16_t>(score);
    return m;
}

// The cards a move following up `demand` can take, as far as its pile tells (cards coming back
// from a foundation aside).
std::uint64_t FollowUpCards(const Position& p, const Move& demand) {
    auto fitting = [&](int pile) { return p.PileSize(pile) == 0 ? KINGS : FitOnAny(CardBit(p.Top(pile))); };
    switch (demand.follow) {
        case FOLLOW_USE_FROM:
            return fitting(demand.from) | (p.PileSize(demand.from) > 0 ? CardBit(p.Top(demand.from)) : 0);
        case FOLLOW_ONTO_TO: return fitting(demand.to);
        case FOLLOW_FILL_EMPTY: return KINGS;
        default: return ~std::uint64_t{0};
    }
}

// Drops the moves from `first` on that do not follow up `demand`.
void KeepFollowUps(const Position& p, const Move& demand, std::vector<Move>& moves, std::size_t first) {
    // The card the demand is about, and whether a card that fits on it lies in a foundation.
    bool childHome = false;
    if (const int pile = demand.follow == FOLLOW_USE_FROM ? demand.from : demand.to; p.PileSize(pile) > 0) {
        const CardId c = p.Top(pile);
        for (int suit : {(SuitOf(c) + 1) & 3, (SuitOf(c) + 3) & 3}) {
            childHome = childHome || (RankOf(c) > 1 && p.Foundation(suit) >= RankOf(c) - 1);
        }
    }
    auto kept = moves.begin() + static_cast<std::ptrdiff_t>(first);
    for (auto it = kept; it != moves.end(); ++it) {
        const bool emptyTarget = it->kind != MoveKind::TableauToFoundation &&
                                 it->kind != MoveKind::TalonToFoundation && p.PileSize(it->to) == 0;
        if (Follows(demand, *it, emptyTarget, childHome)) *kept++ = *it;
    }
    moves.erase(kept, moves.end());
}

}  // namespace

std::vector<Move> LegalMoves(const Position& p) {
    std::vector<Move> out;
    auto accepts = [&p](int d, CardId c, int n) {
        if (p.PileSize(d) + n > Position::MAX_PILE) return false;
        if (p.PileSize(d) == 0) return RankOf(c) == KING;
        return p.PileSize(d) > p.FaceDown(d) && FitsOn(c, p.Top(d));
    };
    for (int s = 0; s < TABLEAU_COUNT; ++s) {
        for (int i = p.FaceDown(s); i < p.PileSize(s); ++i) {
            const CardId c = p.At(s, i);
            const int n = p.PileSize(s) - i;
            if (n == 1 && p.FitsFoundation(c)) out.push_back(Make(MoveKind::TableauToFoundation, s, 0, 1, 0));
            for (int d = 0; d < TABLEAU_COUNT; ++d) {
                if (d != s && accepts(d, c, n)) out.push_back(Make(MoveKind::TableauToTableau, s, d, n, 0));
            }
        }
    }
    if (p.Waste() > 0) {
        const int j = p.Waste() - 1;
        const CardId c = p.TalonAt(j);
        if (p.FitsFoundation(c)) out.push_back(Make(MoveKind::TalonToFoundation, j, 0, 1, 0));
        for (int d = 0; d < TABLEAU_COUNT; ++d) {
            if (accepts(d, c, 1)) out.push_back(Make(MoveKind::TalonToTableau, j, d, 1, 0));
        }
    }
    for (int s = 0; s < SUIT_COUNT; ++s) {
        if (p.Foundation(s) == 0) continue;
        const CardId c = MakeCard(s, p.Foundation(s));
        for (int d = 0; d < TABLEAU_COUNT; ++d) {
            if (accepts(d, c, 1)) out.push_back(Make(MoveKind::FoundationToTableau, s, d, 1, 0));
        }
    }
    return out;
}

void SearchMoves(const Position& p, std::vector<Move>& out, int talonBonus, const Move* demand) {
    const std::size_t first = out.size();
    // The tops first: which cards can move at all depends on them.
    std::uint64_t tops = 0;
    int emptyPile = -1;
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        const int size = p.PileSize(j);
        if (size > p.FaceDown(j)) tops |= CardBit(p.At(j, size - 1));
        if (size == 0 && emptyPile < 0) emptyPile = j;
    }
    // The only cards a move can take: the next card of a suit going home, a card fitting on a
    // face-up top, a king when a pile is empty. The rest are passed over at once.
    std::uint64_t movable = (emptyPile >= 0 ? KINGS : 0) | FitOnAny(tops) | p.NextHomeCards();
    // Under a demand only the cards that could follow it up are worth a look.
    if (demand) movable &= FollowUpCards(p, *demand);
    Candidates candidates;
    const auto at = Accessible(p, tops, movable, candidates);
    // A king that an emptied pile could take: not already at the bottom of a pile, and off the
    // tableau only one the stock shows or one worth taking back.
    bool kingWaiting = false;
    for (int s = 0; s < SUIT_COUNT && !kingWaiting; ++s) {
        const CardId k = MakeCard(s, KING);
        if ((at.offTableau & CardBit(k)) && at.Available(k)) kingWaiting = true;
        if (at.pile[k] < TABLEAU_COUNT && p.At(at.pile[k], 0) != k) kingWaiting = true;
    }
    // The piles that accept `c` (a run of `n` cards) other than `own`: the tops holding its two
    // possible hosts, or for a king the first empty pile (empty piles are alike).
    // Inlined where used: called as a function it cost more than its work.
    auto targets = [&](CardId c, int n, int own, std::array<int, 2>& found) __attribute__((always_inline)) {
        int count = 0;
        if (RankOf(c) == KING) {
            if (emptyPile >= 0 && emptyPile != own && n <= Position::MAX_PILE) found[count++] = emptyPile;
            return count;
        }
        // The two hosts one after the other, not as a loop over a list: the list went through
        // memory and its loads waited on its stores.
        auto host = [&](int hostSuit) {
            const CardId h = MakeCard(hostSuit, RankOf(c) + 1);
            if (!(at.tops & CardBit(h))) return;
            const int d = at.pile[h];
            if (d != own && p.PileSize(d) + n <= Position::MAX_PILE) found[count++] = d;
        };
        host((SuitOf(c) + 1) & 3);
        host((SuitOf(c) + 3) & 3);
        return count;
    };

    std::array<int, 2> dests{};
    for (int q = 0; q < candidates.count; ++q) {
        const int s = candidates.at[q] / Position::MAX_PILE, i = candidates.at[q] % Position::MAX_PILE;
        const int size = p.PileSize(s), down = p.FaceDown(s);
        const CardId c = p.At(s, i);
        const int n = size - i;
        const bool reveals = i == down && down > 0;
        const bool empties = i == 0;
        auto underUsable = [&] {
            return i > down && (p.FitsFoundation(p.At(s, i - 1)) || SomethingFitsOn(at, p.At(s, i - 1), s, c));
        };
        if (n == 1 && p.FitsFoundation(c)) {
            // Going home early only matters if it uncovers something, or the next card of the suit can follow.
            const bool nextUp = RankOf(c) < KING && (at.open & CardBit(c + 1)) != 0;
            if (reveals || nextUp || (empties && kingWaiting) || underUsable()) {
                out.push_back(Make(MoveKind::TableauToFoundation, s, 0, 1, reveals ? 110 + 4 * down : 80));
            }
        }
        // A bottom king changing piles gains nothing.
        if (empties && RankOf(c) == KING) continue;
        const int count = targets(c, n, s, dests);
        if (count == 0) continue;
        int score;
        std::uint8_t follow = FOLLOW_ANY;
        if (reveals) {
            score = 100 + 4 * down;
        } else if (empties) {
            if (!kingWaiting) continue;
            score = 50;
            follow = FOLLOW_FILL_EMPTY;
        } else {
            if (!underUsable()) continue;
            score = p.FitsFoundation(p.At(s, i - 1)) ? 70 : 20;
            follow = FOLLOW_USE_FROM;
        }
        for (int k = 0; k < count; ++k) {
            const int d = dests[k];
            out.push_back(Make(MoveKind::TableauToTableau, s, d, n, score + (p.PileSize(d) == 0 ? -5 : 0), follow));
        }
    }

    // Most often no talon card can move at all; then its up to 24 reachable cards need no look.
    const TalonReach& reach = ReachFrom(p.Draw(), p.TalonSize(), p.Waste());
    for (std::uint32_t mask = (movable & p.TalonCards()) ? reach.mask : 0; mask != 0; mask &= mask - 1) {
        const int j = __builtin_ctz(mask);
        const CardId c = p.TalonAt(j);
        if (!(movable & CardBit(c))) continue;
        const int cost = reach.turns[j];
        // In draw one every talon card stays reachable whatever else is played, so taking one can
        // wait until it is needed: home when the next card of its suit can follow, on the tableau
        // when a card is put on it next. In draw three taking a card also changes which cards the
        // stock shows, so every such move counts.
        const bool drawOne = p.Draw() == DrawMode::One;
        if (p.FitsFoundation(c) && (!drawOne || (RankOf(c) < KING && (at.open & CardBit(c + 1))))) {
            out.push_back(Make(MoveKind::TalonToFoundation, j, 0, 1, 60 + talonBonus - cost));
        }
        const int count = targets(c, 1, -1, dests);
        if (count == 0 || (drawOne && !SomethingFitsOn(at, c, -1, 255))) continue;
        for (int k = 0; k < count; ++k) {
            out.push_back(Make(MoveKind::TalonToTableau, j, dests[k], 1, 40 + talonBonus - cost, drawOne ? FOLLOW_ONTO_TO : FOLLOW_ANY));
        }
    }

    for (int s = 0; s < SUIT_COUNT; ++s) {
        if (p.Foundation(s) == 0) continue;
        const CardId c = MakeCard(s, p.Foundation(s));
        const int count = targets(c, 1, -1, dests);
        if (count == 0 || IsSafeHome(p, c)) continue;
        if (!(at.Worth() & CardBit(c))) continue;
        for (int k = 0; k < count; ++k) out.push_back(Make(MoveKind::FoundationToTableau, s, dests[k], 1, 5, FOLLOW_ONTO_TO));
    }
    if (demand) KeepFollowUps(p, *demand, out, first);
    SortBestFirst(out, first);
}

void SortBestFirst(std::vector<Move>& moves, std::size_t first) {
    // Insertion sort: the lists are short, and it needs no buffer.
    for (std::size_t i = first + 1; i < moves.size(); ++i) {
        const Move m = moves[i];
        std::size_t j = i;
        for (; j > first && moves[j - 1].score < m.score; --j) moves[j] = moves[j - 1];
        moves[j] = m;
    }
}

}  // namespace brimlow::solver
