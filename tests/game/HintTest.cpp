// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TableFixture.h"

namespace brimlow {
namespace {

using test::CardId;
using test::SetTable;
using test::Table;

// Checks which hint the game offers for hand-made layouts. Each case lays out a table, asks
// HintTest once and compares card, destination and rule number, or expects no hint at all. Rules
// are tried by number from 1 to 7, and the second test uses layouts where two of them apply, so
// that the lower number has to win. The last test checks two foundation lookups directly.
struct HintCase {
    const char* name;
    bool draw3;
    std::map<int, std::string> piles;
    std::optional<CardAndStack> hint;
};

// The third value is the number of the rule that found the hint, so a right move found by the
// wrong rule fails. Hints to touch the stock are written out in full instead, with -1 for the card
// and 14 for the pile.
CardAndStack H(const char* card, int stack, int action) {
    return CardAndStack(CardId(card), stack, action);
}

TEST(HintTest, RulesInTheirOrder) {
    // In the rule 6 row, 6H comes down from its foundation to 7C so that 5S can follow and uncover
    // 2D. In the rule 7 row, 3D moves to 4S because the 4C under it fits on the foundation holding
    // 3C.
    const HintCase cases[] = {
        {"a run on face-down cards beats a waste card for a foundation",
         false,
         {{2, "#4D 8S"}, {5, "9H"}, {11, "AC"}},
         H("8S", 5, 1)},
        {"a king at the bottom is never moved to an empty pile", false, {{0, "KS"}, {1, ""}}, std::nullopt},
        {"a king on face-down cards goes to an empty pile", false, {{0, "#3D KS"}}, H("KS", 1, 1)},
        {"a whole-pile run moves (rule 2)", false, {{0, "8S"}, {4, "9D"}}, H("8S", 4, 2)},
        {"a foundation move that uncovers a card wins over an emptier foundation",
         false,
         {{7, "AH 2H"}, {8, "AD"}, {0, "5S 2D"}, {1, "#9C 3H"}},
         H("3H", 7, 3)},
        {"otherwise the emptiest foundation",
         false,
         {{7, "AH 2H"}, {8, "AD"}, {0, "5S 2D"}, {1, "4C 3H"}},
         H("2D", 8, 3)},
        {"the playable waste card to the tableau", false, {{3, "10C"}, {13, "9D"}}, H("9D", 3, 4)},
        {"a waste ace to the first foundation", false, {{11, "AS"}, {7, "AD"}}, H("AS", 8, 4)},
        {"draw three with cards in the stock: touch it",
         true,
         {{14, "#5C"}, {0, "9H"}},
         CardAndStack(-1, 14, 5)},
        {"draw three never turns the waste back", true, {{11, "8S"}, {0, "4H"}}, std::nullopt},
        {"draw one turns the waste back when a waste card fits somewhere",
         false,
         {{13, "8S 2C"}, {0, "9H"}},
         CardAndStack(-1, 14, 5)},
        {"draw one with nothing fitting: no hint", false, {{13, "8S 2C"}, {0, "4H"}}, std::nullopt},
        {"bring a foundation card down so a run can follow (rule 6)",
         false,
         {{7, "AH 2H 3H 4H 5H 6H"}, {0, "#2D 5S"}, {3, "7C"}},
         H("6H", 3, 6)},
        {"move the cards above a buried card (rule 7)",
         false,
         {{7, "AC 2C 3C"}, {0, "4C 3D"}, {5, "4S"}},
         H("3D", 5, 7)},
    };
    for (const HintCase& c : cases) {
        // The draw mode matters to the stock rule: draw one may suggest turning the waste back,
        // draw three does not.
        Table t(c.draw3);
        SetTable(t.game, c.piles);
        EXPECT_EQ(t.game.HintTest(), c.hint) << c.name;
    }
}

// The rules form the outer loop and the piles the inner one. In the first row pile 0 already
// offers 7H onto 8S under rule 2, yet the answer is 6C from pile 2, because rule 1 is tried on all
// piles before rule 2 starts.
TEST(HintTest, AnEarlierRuleWinsWhateverPileTheLaterOneFinds) {
    const HintCase cases[] = {
        {"rule 1 on pile 2 before rule 2 on pile 0",
         false,
         {{0, "7H"}, {1, "8S"}, {2, "#3D 6C"}},
         H("6C", 0, 1)},
        {"rule 2 before a foundation move of the same card",
         false,
         {{0, "2H"}, {1, "3S"}, {7, "AH"}},
         H("2H", 1, 2)},
        {"rule 3 before the waste", false, {{0, "AH"}, {11, "AS"}}, H("AH", 7, 3)},
        {"rule 4 before the stock", true, {{14, "#5C"}, {11, "AS"}}, H("AS", 7, 4)},
        {"rule 5 before a foundation card brought down",
         false,
         {{7, "AH 2H 3H 4H 5H 6H"}, {0, "#2D 5S"}, {3, "7C"}, {14, "#KC"}},
         CardAndStack(-1, 14, 5)},
        {"rule 6 before freeing a buried card",
         false,
         {{7, "AC 2C 3C"}, {8, "AH 2H 3H 4H 5H 6H"}, {0, "4C 3D"}, {5, "4S"}, {1, "#2D 5S"}, {3, "7C"}},
         H("6H", 3, 6)},
    };
    for (const HintCase& c : cases) {
        Table t(c.draw3);
        SetTable(t.game, c.piles);
        EXPECT_EQ(t.game.HintTest(), c.hint) << c.name;
    }
}

TEST(HintTest, FoundationHelpers) {
    Table t;
    SetTable(t.game, {{7, "AS 2S 3S"}, {8, "AH 2H 3H"}, {0, "4C"}, {1, "4D"}});
    // The first lookup wants a foundation's top card one higher and of the other colour: 2D finds
    // 3S, 2C finds 3H, and nothing is higher than a king.
    EXPECT_EQ(t.game.FindTestCardInFoundation(t.C("2D")), &t.C("3S"));
    EXPECT_EQ(t.game.FindTestCardInFoundation(t.C("2C")), &t.C("3H"));
    EXPECT_EQ(t.game.FindTestCardInFoundation(t.C("KC")), nullptr);
    // Returns the tableau pile that could take the card: 3S fits on the red 4D in pile 1, 3H on
    // the black 4C in pile 0. No black six is laid out for 5H, so the answer is -1.
    EXPECT_EQ(t.game.MoveFoundationTopCardToTableau(t.C("3S")), 1);
    EXPECT_EQ(t.game.MoveFoundationTopCardToTableau(t.C("3H")), 0);
    EXPECT_EQ(t.game.MoveFoundationTopCardToTableau(t.C("5H")), -1);
}

}  // namespace
}  // namespace brimlow
