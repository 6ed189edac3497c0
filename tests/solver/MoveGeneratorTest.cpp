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
    // 7D could ever rest on them, so 9H is worth taking back exactly when 7D is face up or in the
    // talon, through one eight taken back after it.
    const struct {
        const char* name;
        const char* pile;   // pile 1
        const char* extra;  // the stock's last card
        bool offered;
    } cases[] = {
        {"7D face up", "-8D 7D", "KD", true},
        {"7D in the talon", "-8D KD", "7D", true},
        {"7D face down", "-7D -8D KD", "", false},
    };
    for (const auto& c : cases) {
        TableLayout layout;
        layout.foundation = {8, 9, 8, 6};
        layout.tableau[0] = "10S";
        layout.tableau[1] = c.pile;
        layout.stock = std::string("9C 10C JC QC KC 10H JH QH KH 9S JS QS KS 9D 10D JD QD ") + c.extra;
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
