// SPDX-License-Identifier: MIT
#include "solver/Position.h"

#include "solver/Talon.h"

#include <algorithm>
#include <bit>

namespace brimlow::solver {

namespace {

// Each step can be reversed, a shifted xor or a multiplication by an odd number, so different
// inputs give different results. Zero stays zero; both callers bring in a constant first.
constexpr std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// What a card lies on, as `Codes` keeps it. Moves put a card only onto one of its hosts or, a king,
// into an empty pile, and carry the cards on it along, so a face-up tableau card lies on a host, at
// the bottom, or on the card it lay on in the table the position was built from.
enum PlaceCode : std::uint64_t {
    OFF_TABLEAU = 0,  // in the talon (see the talon bits) or home
    FACE_DOWN = 1,
    AT_BOTTOM = 2,
    AS_BUILT = 3,     // on the card it lay on when the position was built, not one of its hosts
    ON_UP_HOST = 4,   // on the next value up in suit (suit + 1) & 3
    ON_DOWN_HOST = 5, // on the next value up in suit (suit + 3) & 3
};

// Where each card's code sits: three bits, two for a king (which has no host), none split over words.
struct CodeSlot {
    std::uint8_t word, shift, bits;
};
// Filled in card order, so a whole suit takes 12 * 3 + 2 = 38 bits. Word 0 holds 21 cards in 62
// bits, as another three would reach 65; word 1 holds 22 and is exactly full; the last 9 take bits
// 0 to 25 of word 2, which leaves the bits from 26 up for the talon.
constexpr std::array<CodeSlot, CARD_COUNT> CODE_SLOTS = [] {
    std::array<CodeSlot, CARD_COUNT> slots{};
    int word = 0, shift = 0;
    for (int c = 0; c < CARD_COUNT; ++c) {
        const int bits = RankOf(static_cast<CardId>(c)) == KING ? 2 : 3;
        if (shift + bits > 64) {
            ++word;
            shift = 0;
        }
        slots[c] = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(shift),
                    static_cast<std::uint8_t>(bits)};
        shift += bits;
    }
    return slots;
}();
constexpr int TALON_CODE_SHIFT = 26;
static_assert(CODE_SLOTS[CARD_COUNT - 1].word == 2 &&
              CODE_SLOTS[CARD_COUNT - 1].shift + CODE_SLOTS[CARD_COUNT - 1].bits <= TALON_CODE_SHIFT);
static_assert(TALON_CODE_SHIFT + Position::MAX_TALON <= Position::CODE_FREE_SHIFT);
static_assert(Position::CODE_TALON_BITS ==
              ((std::uint64_t{1} << Position::MAX_TALON) - 1) << TALON_CODE_SHIFT);

// Depends on the order of the cards and on how many are face down, but not on `j`: the same pile
// in another column hashes alike.
std::uint64_t PileHash(const Position& p, int j) {
    std::uint64_t h = 0x51ed27a3c9f1b5d1ULL + static_cast<std::uint64_t>(p.FaceDown(j));
    for (int i = 0; i < p.PileSize(j); ++i) h = (h ^ (p.At(j, i) + 1u)) * 0x100000001b3ULL;
    return Mix(h);
}

}  // namespace

// Needs every id from 0 to 51 exactly once, else there is no position. The tableau is dealt from
// the end of `order`, the stock from its start.
std::optional<Position> Position::FromDeal(const std::vector<int>& order, DrawMode draw) {
    if (order.size() != CARD_COUNT) return std::nullopt;
    std::uint64_t seen = 0;
    for (int id : order) {
        // The range is tested first, as the shift is only defined for ids within the word.
        if (id < 0 || id >= CARD_COUNT || (seen >> id & 1)) return std::nullopt;
        seen |= 1ULL << id;
    }
    Position p;
    p.draw = draw;
    int next = CARD_COUNT - 1;
    for (int row = 0; row < TABLEAU_COUNT; ++row) {
        // Row 0 gives every pile a card, row 1 all but the first, and so on, so pile j ends with j
        // + 1 cards. order[51] goes to pile 0 and order[50] to pile 1; seven piles use 28 cards
        // and leave order[0] to order[23].
        for (int j = row; j < TABLEAU_COUNT; ++j) p.pile[j][p.size[j]++] = static_cast<CardId>(order[next--]);
    }
    for (int j = 0; j < TABLEAU_COUNT; ++j) p.down[j] = static_cast<std::uint8_t>(p.size[j] - 1);
    // What is left goes to the stock with order[0] on top, so it is dealt first.
    for (int i = 0; i <= next; ++i) p.SetTalon(p.talonSize++, static_cast<CardId>(order[i]));
    p.waste = 0;
    // Comes last, since the codes are worked out from the finished piles, face-down counts and
    // talon.
    p.CodeAll();
    return p;
}

// Rebuilds a position from a table and gives nothing when the table does not hold together: a card
// missing or doubled, a pile too long, a foundation out of order.
std::optional<Position> Position::FromTable(const Table& table) {
    Position p;
    p.draw = table.draw;
    std::uint64_t seen = 0;
    auto take = [&seen](CardId c) {
        if (c >= CARD_COUNT || (seen >> c & 1)) return false;
        seen |= 1ULL << c;
        return true;
    };
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        const auto& cards = table.piles[j];
        // Checked before any card is stored, as the pile arrays have a fixed size.
        if (cards.size() > MAX_PILE) return std::nullopt;
        bool upSeen = false;
        for (const auto& tc : cards) {
            if (!take(tc.card)) return std::nullopt;
            if (tc.faceUp) {
                upSeen = true;
            } else if (upSeen) {
                // A face-down card above a face-up one cannot be expressed: `down` says only how
                // many cards from the bottom are hidden.
                return std::nullopt;
            } else {
                ++p.down[j];
            }
            p.pile[j][p.size[j]++] = tc.card;
        }
    }
    for (int f = 0; f < SUIT_COUNT; ++f) {
        const auto& cards = table.piles[FIRST_FOUNDATION_PILE + f];
        if (cards.size() > 13) return std::nullopt;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const CardId c = cards[i].card;
            if (!take(c) || RankOf(c) != static_cast<int>(i) + 1) return std::nullopt;
            if (SuitOf(c) != SuitOf(cards[0].card)) return std::nullopt;
        }
        if (!cards.empty()) {
            if (p.found[SuitOf(cards[0].card)] != 0) return std::nullopt;
            // The count is enough, as the loop has just shown that the pile runs from the ace
            // upwards in one suit.
            p.found[SuitOf(cards[0].card)] = static_cast<std::uint8_t>(cards.size());
            p.foundationPile[SuitOf(cards[0].card)] = static_cast<std::int8_t>(FIRST_FOUNDATION_PILE + f);
        }
    }
    // The waste in deal order: the oldest pile's cards first, the playable card last.
    for (int w : {OLDEST_WASTE_PILE, MIDDLE_WASTE_PILE, NEWEST_WASTE_PILE}) {
        for (const auto& tc : table.piles[w]) {
            if (!take(tc.card) || p.talonSize >= MAX_TALON) return std::nullopt;
            p.SetTalon(p.talonSize++, tc.card);
        }
    }
    // Set between the two fills: the talon is one array, with the waste in front of index `waste`
    // and the stock from there on.
    p.waste = p.talonSize;
    const auto& stock = table.piles[STOCK_PILE];
    // The top of the stock is its last card, so going backwards puts the next card to be dealt at
    // talon[waste].
    for (auto it = stock.rbegin(); it != stock.rend(); ++it) {
        if (!take(it->card) || p.talonSize >= MAX_TALON) return std::nullopt;
        p.SetTalon(p.talonSize++, it->card);
    }
    // `take` lets no card in twice, so a full count means that none is missing.
    if (std::popcount(seen) != CARD_COUNT) return std::nullopt;
    p.CodeAll();
    return p;
}

Table Position::ToTable() const {
    Table t;
    t.draw = draw;
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        for (int i = 0; i < size[j]; ++i) t.piles[j].push_back({pile[j][i], i >= down[j]});
    }
    // Suits keep their foundation pile where it is known; the others take the free piles in order.
    std::array<bool, SUIT_COUNT> used{};
    // The known piles are all reserved before any is handed out, or a suit without one could take
    // a pile that belongs to a later suit.
    for (int s = 0; s < SUIT_COUNT; ++s) {
        if (found[s] > 0 && foundationPile[s] >= 0) used[foundationPile[s] - FIRST_FOUNDATION_PILE] = true;
    }
    for (int s = 0; s < SUIT_COUNT; ++s) {
        if (found[s] == 0) continue;
        int f = foundationPile[s] >= 0 ? foundationPile[s] - FIRST_FOUNDATION_PILE : 0;
        if (foundationPile[s] < 0) {
            while (used[f]) ++f;
            used[f] = true;
        }
        for (int r = 1; r <= found[s]; ++r) t.piles[FIRST_FOUNDATION_PILE + f].push_back({MakeCard(s, r), true});
    }
    // The waste as the game spreads it once refilled: newest card on 11, the one under it on 12.
    for (int i = 0; i < waste; ++i) {
        // With a waste of 5, talon[4] goes to the newest pile, talon[3] to the middle one and
        // talon[0] to talon[2] to the oldest. A single card goes to the newest.
        const int pileId = i == waste - 1 ? NEWEST_WASTE_PILE : i == waste - 2 ? MIDDLE_WASTE_PILE : OLDEST_WASTE_PILE;
        t.piles[pileId].push_back({talon[i], true});
    }
    for (int i = talonSize - 1; i >= waste; --i) t.piles[STOCK_PILE].push_back({talon[i], false});
    return t;
}

// Leaves `talonSize` and the codes to the caller, and does not clear the bit of a card it
// overwrites.
void Position::SetTalon(int i, CardId c) {
    talon[i] = c;
    talonSet |= 1ULL << c;
}

// Reads the piles as they are now, so a move must update cards, sizes and `down` before asking. A
// hidden bottom card counts as face down, not as at the bottom.
std::uint64_t Position::PlaceCode(int j, int i) const {
    if (i < down[j]) return FACE_DOWN;
    if (i == 0) return AT_BOTTOM;
    const CardId c = pile[j][i], under = pile[j][i - 1];
    if (!FitsOn(c, under)) return AS_BUILT;
    return SuitOf(under) == ((SuitOf(c) + 1) & 3) ? ON_UP_HOST : ON_DOWN_HOST;
}

// Clears the slot before writing, so neighbouring cards keep their codes. `code` must fit the
// slot: a king has room only for 0 to 3.
void Position::SetCode(CardId c, std::uint64_t code) {
    const CodeSlot slot = CODE_SLOTS[c];
    std::uint64_t& word = codes[slot.word];
    word = (word & ~(((std::uint64_t{1} << slot.bits) - 1) << slot.shift)) | code << slot.shift;
}

// The bit belongs to the index the card had when `CodeAll` ran, not its present one, so taking a
// card changes one bit although the cards behind it move up. Only for cards that were in the talon
// then; the others have place -1.
void Position::SetTalonCode(CardId c, bool inTalon) {
    const std::uint64_t bit = std::uint64_t{1} << (TALON_CODE_SHIFT + talonPlace[c]);
    codes[2] = inTalon ? codes[2] | bit : codes[2] & ~bit;
}

void Position::CodeAll() {
    // Zero is also OFF_TABLEAU, so cards at home need no code written.
    codes = {};
    talonPlace.fill(-1);
    for (int i = 0; i < talonSize; ++i) {
        talonPlace[talon[i]] = static_cast<std::int8_t>(i);
        SetTalonCode(talon[i], true);
    }
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        for (int i = 0; i < size[j]; ++i) SetCode(pile[j][i], PlaceCode(j, i));
    }
}

// Only meaningful before the move is applied, as it looks the card up where the move takes it
// from. For a run it is the base card.
CardId Position::MovedCard(const Move& m) const {
    switch (m.kind) {
        case MoveKind::TableauToTableau: return pile[m.from][size[m.from] - m.count];
        case MoveKind::TableauToFoundation: return Top(m.from);
        case MoveKind::TalonToTableau:
        case MoveKind::TalonToFoundation: return talon[m.from];
        case MoveKind::FoundationToTableau: return MakeCard(m.from, found[m.from]);
    }
    return 0;
}

int Position::FaceDownTotal() const {
    int n = 0;
    for (int j = 0; j < TABLEAU_COUNT; ++j) n += down[j];
    return n;
}

// Does not check that the move is legal. Besides changing the position it writes `card`,
// `revealed` and `oldWaste` into `m`, which `Undo` relies on.
void Position::Apply(Move& m) {
    m.revealed = 0;
    auto revealAfterTake = [&](int p) {
        // Equal counts mean no face-up card is left: with 4 hidden under 1, taking that one leaves
        // size 4 and down 4, and index 3 is turned. An emptied pile also has equal counts, so the
        // size test keeps `down` from dropping below zero.
        if (size[p] > 0 && down[p] == size[p]) {
            --down[p];
            m.revealed = 1;
            SetCode(pile[p][size[p] - 1], PlaceCode(p, size[p] - 1));
        }
    };
    switch (m.kind) {
        case MoveKind::TableauToTableau: {
            const int from = m.from, to = m.to, n = m.count;
            m.card = pile[from][size[from] - n];
            std::copy_n(&pile[from][size[from] - n], n, &pile[to][size[to]]);
            size[from] = static_cast<std::uint8_t>(size[from] - n);
            size[to] = static_cast<std::uint8_t>(size[to] + n);
            // Only the base needs a new code; the cards above it still lie on the same cards.
            SetCode(m.card, PlaceCode(to, size[to] - n));
            revealAfterTake(from);
            break;
        }
        case MoveKind::TableauToFoundation: {
            m.card = Top(m.from);
            ++found[SuitOf(m.card)];
            --size[m.from];
            SetCode(m.card, OFF_TABLEAU);
            revealAfterTake(m.from);
            break;
        }
        case MoveKind::TalonToTableau:
        case MoveKind::TalonToFoundation: {
            m.card = talon[m.from];
            std::copy(&talon[m.from + 1], &talon[talonSize], &talon[m.from]);
            --talonSize;
            talonSet &= ~(1ULL << m.card);
            SetTalonCode(m.card, false);
            m.oldWaste = waste;
            // The cards before the taken one are now the waste. With waste 3 and `from` 5, the
            // stock is turned until talon[5] shows, and taking it leaves a waste of 5.
            waste = m.from;
            if (m.kind == MoveKind::TalonToFoundation) {
                // No place code to write: a talon card already has OFF_TABLEAU, and with its talon
                // bit cleared that reads as home.
                ++found[SuitOf(m.card)];
            } else {
                pile[m.to][size[m.to]++] = m.card;
                SetCode(m.card, PlaceCode(m.to, size[m.to] - 1));
            }
            break;
        }
        case MoveKind::FoundationToTableau: {
            m.card = MakeCard(m.from, found[m.from]);
            --found[m.from];
            pile[m.to][size[m.to]++] = m.card;
            SetCode(m.card, PlaceCode(m.to, size[m.to] - 1));
            break;
        }
    }
}

// Takes the move as `Apply` left it, and moves must be undone in reverse order, since the indices
// refer to the position right after the move.
void Position::Undo(const Move& m) {
    // The card the move turned over goes back face down.
    auto coverAgain = [&](int p) {
        ++down[p];
        SetCode(pile[p][down[p] - 1], FACE_DOWN);
    };
    switch (m.kind) {
        case MoveKind::TableauToTableau: {
            const int from = m.from, to = m.to, n = m.count;
            if (m.revealed) coverAgain(from);
            std::copy_n(&pile[to][size[to] - n], n, &pile[from][size[from]]);
            size[from] = static_cast<std::uint8_t>(size[from] + n);
            size[to] = static_cast<std::uint8_t>(size[to] - n);
            // The old code is worked out anew from the card underneath, which is back in place, so
            // the move need not store it.
            SetCode(m.card, PlaceCode(from, size[from] - n));
            break;
        }
        case MoveKind::TableauToFoundation: {
            if (m.revealed) coverAgain(m.from);
            --found[SuitOf(m.card)];
            pile[m.from][size[m.from]++] = m.card;
            SetCode(m.card, PlaceCode(m.from, size[m.from] - 1));
            break;
        }
        case MoveKind::TalonToTableau:
        case MoveKind::TalonToFoundation: {
            if (m.kind == MoveKind::TalonToFoundation) {
                --found[SuitOf(m.card)];
            } else {
                --size[m.to];
                SetCode(m.card, OFF_TABLEAU);
            }
            // Opens the gap from the far end, because the ranges overlap and copying forwards
            // would overwrite cards not yet moved.
            std::copy_backward(&talon[m.from], &talon[talonSize], &talon[talonSize + 1]);
            ++talonSize;
            SetTalon(m.from, m.card);
            SetTalonCode(m.card, true);
            waste = m.oldWaste;
            break;
        }
        case MoveKind::FoundationToTableau: {
            --size[m.to];
            ++found[m.from];
            SetCode(m.card, OFF_TABLEAU);
            break;
        }
    }
}

std::uint64_t Position::PileKey(int j) const { return PileHash(*this, j); }

std::uint64_t Position::TableauKey() const {
    std::uint64_t k = 0;
    // A sum does not depend on the order of the piles, and unlike an xor it does not let two equal
    // piles, such as two empty ones, cancel out.
    for (int j = 0; j < TABLEAU_COUNT; ++j) k += PileHash(*this, j);
    return k;
}

// The foundations need no part in the key: a card neither on the tableau nor in the talon is home.
// Nor does the talon's order within one game, as moves never reorder the cards that stay.
std::uint64_t Position::KeyWithoutWaste() const { return TableauKey() ^ Mix(talonSet ^ 0x2545f4914f6cdd1dULL); }

std::uint32_t Position::WastesLeadingHere() const { return WastesLeadingTo(draw, talonSize, waste); }

}  // namespace brimlow::solver
