// SPDX-License-Identifier: MIT
// The solver's value-type position: seven tableau piles, four foundation heights and the talon
// (stock and waste as one sequence in deal order). Cheap to copy; make/undo of `Move`s keeps the
// position's exact code (`Codes`) current, so a search names a position in a few words.
//
// Sections: constants and layout; construction (deal order, table); make/undo; queries; key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solver/Card.h"
#include "solver/DrawMode.h"
#include "solver/Move.h"

namespace brimlow::solver {

using brimlow::DrawMode;

// Pile ids of the table, as the game numbers them.
inline constexpr int TABLEAU_COUNT = 7;
inline constexpr int FIRST_FOUNDATION_PILE = 7;
inline constexpr int NEWEST_WASTE_PILE = 11;
inline constexpr int MIDDLE_WASTE_PILE = 12;
inline constexpr int OLDEST_WASTE_PILE = 13;
inline constexpr int STOCK_PILE = 14;
inline constexpr int PILE_COUNT = 15;

// The waste of a talon as far as the future goes: 0 when turning the stock comes round to it
// again (always in draw one), else its size (1..23). Turning the stock leads from such a waste to
// the larger ones of the same size modulo 3 and then round to 0.
constexpr int WasteClassOf(DrawMode draw, int talonSize, int waste) {
    return draw == DrawMode::Three && waste % 3 != 0 && waste != talonSize ? waste : 0;
}

// One card of a pile as the table shows it.
struct TableCard {
    CardId card = 0;
    bool faceUp = false;

    bool operator==(const TableCard&) const = default;
};

// A table in the game's own terms: piles 0..14, bottom card first; the stock's last card is its top.
struct Table {
    std::array<std::vector<TableCard>, PILE_COUNT> piles;
    DrawMode draw = DrawMode::One;
};

class Position {
public:
    static constexpr int MAX_PILE = 32;
    static constexpr int MAX_TALON = 24;

    // A fresh deal from the deal-order form: element i is the card at index i of the deal array;
    // the deal takes cards from the end (the last id is the bottom of pile 0, the first the top of
    // the stock). Refused unless it is 52 distinct ids in 0..51.
    static std::optional<Position> FromDeal(const std::vector<int>& order, DrawMode draw);
    // Any position of a running game. Refused when cards are missing or repeated, a tableau pile has a
    // face-down card above a face-up one, a foundation is not an ascending suit from the ace, or a pile
    // is larger than the game can make it.
    static std::optional<Position> FromTable(const Table& table);
    Table ToTable() const;

    void Apply(Move& m);
    void Undo(const Move& m);

    DrawMode Draw() const { return draw; }
    // The same table played in another draw mode.
    Position WithDraw(DrawMode mode) const {
        Position p = *this;
        p.draw = mode;
        return p;
    }
    int PileSize(int p) const { return size[p]; }
    int FaceDown(int p) const { return down[p]; }
    CardId At(int p, int i) const { return pile[p][i]; }
    CardId Top(int p) const { return pile[p][size[p] - 1]; }
    int Foundation(int suit) const { return found[suit]; }
    int TalonSize() const { return talonSize; }
    int Waste() const { return waste; }
    CardId TalonAt(int i) const { return talon[i]; }
    // The talon's cards as bits by card id.
    std::uint64_t TalonCards() const { return talonSet; }
    // The foundation pile id (7..10) that holds `suit` in the table this position came from, or -1.
    int FoundationPile(int suit) const { return foundationPile[suit]; }
    // The card a move would take: the moving run's base for tableau moves.
    CardId MovedCard(const Move& m) const;

    bool IsWon() const { return found[0] + found[1] + found[2] + found[3] == CARD_COUNT; }
    int FaceDownTotal() const;
    // The cards that may go onto their foundations now: the next card of each suit.
    std::uint64_t NextHomeCards() const {
        std::uint64_t next = 0;
        for (int s = 0; s < SUIT_COUNT; ++s) {
            if (found[s] < KING) next |= CardBit(MakeCard(s, found[s] + 1));
        }
        return next;
    }
    // May `c` go onto its foundation now?
    bool FitsFoundation(CardId c) const { return found[SuitOf(c)] == RankOf(c) - 1; }

    // Every card's place, exactly, written against the table this position was built from (by
    // `FromDeal` or `FromTable`): what each card lies on (nothing, one of its two hosts, the card
    // it lay on there, or a pile's bottom), whether it is face down, and which talon cards are
    // left. Equal for two positions built from one table exactly when they hold the same cards in
    // the same places, tableau piles in any order; the waste's end is not in it.
    using Code = std::array<std::uint64_t, 3>;
    const Code& Codes() const { return codes; }
    // Bits of the last word from here up are always 0, free for a search's own marks.
    static constexpr int CODE_FREE_SHIFT = 50;
    // The talon bits of `Codes`, for a look at the tableau alone.
    static constexpr std::uint64_t CODE_TALON_BITS = ((std::uint64_t{1} << MAX_TALON) - 1) << 26;

    // A 64-bit hash of the position that does not depend on the table it was built from: equal
    // for positions with the same future (tableau piles in any order, and waste positions that
    // cycle into each other by turning the stock), and different, all but surely, otherwise.
    std::uint64_t Key() const {
        return KeyWithoutWaste() + static_cast<std::uint64_t>(WasteClass()) * 0x9e3779b97f4a7c15ULL;
    }
    // The same, but for where the waste ends.
    std::uint64_t KeyWithoutWaste() const;
    int WasteClass() const { return WasteClassOf(draw, talonSize, waste); }
    // As bits, the waste classes from which turning the stock leads to this one's (`WastesLeadingTo`).
    std::uint32_t WastesLeadingHere() const;
    // The same for the tableau alone.
    std::uint64_t TableauKey() const;
    // Identifies pile `p`'s content (not its place).
    std::uint64_t PileKey(int p) const;

private:
    void SetTalon(int i, CardId c);
    // The code of the card at index `i` of pile `j`, from what lies under it.
    std::uint64_t PlaceCode(int j, int i) const;
    void SetCode(CardId c, std::uint64_t code);
    void SetTalonCode(CardId c, bool inTalon);
    void CodeAll();

    std::array<std::array<CardId, MAX_PILE>, TABLEAU_COUNT> pile{};
    std::array<std::uint8_t, TABLEAU_COUNT> size{};
    std::array<std::uint8_t, TABLEAU_COUNT> down{};
    std::array<std::uint8_t, SUIT_COUNT> found{};
    std::array<CardId, MAX_TALON> talon{};
    std::uint8_t talonSize = 0;
    std::uint8_t waste = 0;  // the talon's first `waste` cards are the waste, its last one on top
    DrawMode draw = DrawMode::One;
    std::array<std::int8_t, SUIT_COUNT> foundationPile{-1, -1, -1, -1};
    std::uint64_t talonSet = 0;  // card ids still in the talon; with the fixed order it fixes the talon
    Code codes{};
    std::array<std::int8_t, CARD_COUNT> talonPlace{};  // a card's place in the talon built with, or -1
};

}  // namespace brimlow::solver
