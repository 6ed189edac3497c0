// SPDX-License-Identifier: MIT
// Readable positions for tests: piles as card literals ("KS QH", "-7C" for a face-down card),
// foundations as heights per suit.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>

#include "solver/Card.h"
#include "solver/Position.h"

namespace brimlow::solver::testing {

inline std::vector<TableCard> Cards(const std::string& text, bool faceUp = true) {
    std::vector<TableCard> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        const bool down = word[0] == '-';
        const auto card = ParseCard(down ? word.substr(1) : word);
        if (!card) throw std::invalid_argument("bad card literal " + word);
        out.push_back({*card, faceUp && !down});
    }
    return out;
}

struct TableLayout {
    std::array<std::string, TABLEAU_COUNT> tableau;
    std::array<int, SUIT_COUNT> foundation{};  // clubs, hearts, spades, diamonds on piles 7..10
    std::string waste;                         // oldest first
    std::string stock;                         // the card dealt first first
    DrawMode draw = DrawMode::One;
};

inline Table MakeTable(const TableLayout& layout) {
    Table t;
    t.draw = layout.draw;
    for (int j = 0; j < TABLEAU_COUNT; ++j) t.piles[j] = Cards(layout.tableau[j]);
    for (int s = 0; s < SUIT_COUNT; ++s) {
        for (int r = 1; r <= layout.foundation[s]; ++r) t.piles[FIRST_FOUNDATION_PILE + s].push_back({MakeCard(s, r), true});
    }
    t.piles[OLDEST_WASTE_PILE] = Cards(layout.waste);
    auto stock = Cards(layout.stock, false);
    t.piles[STOCK_PILE].assign(stock.rbegin(), stock.rend());
    return t;
}

// The tables several tests need.
// One card away from the win: KD on pile 3.
inline TableLayout OneMoveFromTheWin() {
    TableLayout l;
    l.foundation = {13, 13, 13, 12};
    l.tableau[3] = "KD";
    return l;
}

// Lost: 7C can only go onto 8H or 8D, both under it, and 5C under it keeps it off its foundation.
inline TableLayout SevenOfClubsBuried() {
    TableLayout l;
    l.foundation = {4, 7, 13, 7};
    l.tableau = {"-5C -8H -8D 7C", "KH QC JH 10C 9H", "KD", "QD", "JD", "10D", "9D"};
    l.stock = "6C 8C 9C JC KC 10H QH";
    return l;
}

// Won only with a wrong move avoided: JH and 10S onto QC bury what the hearts need.
inline TableLayout OneWrongMoveAway() {
    TableLayout l;
    l.tableau = {"KS QD", "6S", "KC", "", "JH 10S", "KH QC", "-9H -KD -QH -7S -JS 8S"};
    l.foundation = {11, 8, 5, 11};
    l.waste = "QS";
    l.stock = "10H 9S";
    return l;
}

// Draw three, won only through a second pass: 9C shows only once KH is gone and the stock is turned.
inline TableLayout SecondPassThroughTheStock() {
    TableLayout l;
    l.foundation = {8, 12, 13, 13};
    l.stock = "JC QC KH 9C 10C KC";
    l.draw = DrawMode::Three;
    return l;
}

inline Position MakePosition(const TableLayout& layout) {
    auto p = Position::FromTable(MakeTable(layout));
    if (!p) throw std::invalid_argument("fixture is not a valid table");
    return *p;
}

}  // namespace brimlow::solver::testing
