// SPDX-License-Identifier: MIT
#include "solver/MoveGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Fixtures.h"

namespace brimlow::solver {
namespace {

using testing::MakePosition;
using testing::TableLayout;

TEST(SearchMoves, TakesAFoundationCardBackOnlyWhenACardFromElsewhereCouldEndUpOnIt) {
    // 9H could come back onto 10S. Its guests, the black eights, are home, and so is 7H: only
    // 7D could ever rest on them, so 9H is worth taking back exactly when 7D is face up or shown
    // by the stock, through one eight taken back after it. In draw three the stock shows every
    // third card: 7D first in it is not shown until a talon card has left.
    const std::string rest = "9C 10C JC QC KC 10H JH QH KH 9S JS QS KS 9D 10D JD QD";
    const struct {
        const char* name;
        const char* pile;  // pile 1
        std::string stock;
        DrawMode draw;
        bool offered;
    } cases[] = {
        {"7D face up", "-8D 7D", "KD " + rest, DrawMode::One, true},
        {"7D in the talon", "-8D KD", "7D " + rest, DrawMode::One, true},
        {"7D face down", "-7D -8D KD", rest, DrawMode::One, false},
        {"7D shown in draw three", "-8D", "KD 9C 7D " + rest.substr(3), DrawMode::Three, true},
        {"7D not yet shown in draw three", "-8D", "7D KD " + rest, DrawMode::Three, false},
    };
    for (const auto& c : cases) {
        TableLayout layout;
        layout.foundation = {8, 9, 8, 6};
        layout.tableau[0] = "10S";
        layout.tableau[1] = c.pile;
        layout.stock = c.stock;
        layout.draw = c.draw;
        std::vector<Move> moves;
        SearchMoves(MakePosition(layout), moves);
        const bool offered = std::any_of(moves.begin(), moves.end(), [](const Move& m) {
            return m.kind == MoveKind::FoundationToTableau && m.from == SuitOf(*ParseCard("9H")) && m.to == 0;
        });
        EXPECT_EQ(offered, c.offered) << c.name;
    }
}

}  // namespace
}  // namespace brimlow::solver
