// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TableFixture.h"

namespace brimlow {
namespace {

using test::CardId;
using test::Describe;
using test::SetTable;
using test::Table;

// Checks the Klondike rules on hand-made or freshly dealt tables: what may be placed and picked
// up, how the deal, the stock and the waste work, and when the game is won or may finish itself.
// Piles 0 to 6 are the tableau, 7 to 10 the foundations, 11 to 13 the waste with the newest card
// on 11, and 14 the stock. Most tests set a layout, make one call and compare the piles; one Table
// can be laid out again and again because SetTable replaces everything on it.
TEST(KlondikeRulesTest, PlacementTable) {
    struct Case {
        std::string pile;  // destination pile content
        int pileId;
        std::string card;
        bool accepted;
    };
    const Case cases[] = {
        {"9H", 0, "8S", true},                             // red nine takes a black eight
        {"9H", 0, "8D", false},                            // not a red eight
        {"9H", 0, "7S", false},                            // not a black seven
        {"", 0, "KS", true},                               // empty tableau: king only
        {"", 0, "QS", false},    {"#9H", 0, "8S", false},  // face-down top accepts nothing
        {"9H", 0, "#8S", false},                           // face-down card goes nowhere
        {"", 7, "AD", true},                               // empty foundation: ace only
        {"", 7, "2D", false},    {"AH", 8, "2H", true},   {"AH", 8, "2D", false},
        {"AH", 8, "3H", false},  {"", 11, "KS", false},  // waste and stock take nothing
        {"", 14, "AS", false},
    };
    Table t;
    for (const Case& c : cases) {
        std::map<int, std::string> piles;
        if (!c.pile.empty()) piles[c.pileId] = c.pile;
        // The card needs a pile of its own, so it starts on pile 3, or on pile 4 should pile 3 be
        // the destination.
        piles[c.pileId == 3 ? 4 : 3] = c.card;
        SetTable(t.game, piles);
        // The "#" belongs to the layout text only; the card itself is looked up by its plain name.
        EXPECT_EQ(t.game.Test(t.Pile(c.pileId), t.C(c.card[0] == '#' ? c.card.substr(1) : c.card)),
                  c.accepted)
            << c.card << " on [" << c.pile << "] of pile " << c.pileId;
    }
}

// Test judges 2H alone as long as nothing is picked up, and the ace of hearts accepts it. Once 2H
// is picked up together with the AS on it, the run has two cards and the same question is answered
// with no.
TEST(KlondikeRulesTest, RunsNeverGoToAFoundation) {
    Table t;
    SetTable(t.game, {{7, "AH"}, {2, "#5C 2H AS"}});
    EXPECT_TRUE(t.game.Test(t.Pile(7), t.C("2H")));
    t.game.GetMovingCards().Add(t.C("2H"));
    EXPECT_EQ(t.game.GetMovingCards().GetSize(), 2);
    EXPECT_FALSE(t.game.Test(t.Pile(7), t.C("2H")));
    // Drops the cards picked up above, so that DropCard has to collect the run again by itself.
    t.game.ResetOnTap();
    EXPECT_FALSE(t.game.DropCard(t.C("2H"), t.Pile(7))) << "a two-card run is refused by the foundation";
    EXPECT_EQ(Describe(t.Pile(2)), "#5C 2H AS");
}

// The waste is one sequence over three piles, and only its newest card is playable. That is the
// top of pile 11, then of 12 when 11 is empty, then of 13.
TEST(KlondikeRulesTest, WastePickUpOnlyFromTheNewestNonEmptyPile) {
    Table t;
    SetTable(t.game, {{11, "3C"}, {12, "4C"}, {13, "5C 6C"}});
    EXPECT_TRUE(t.game.AddCardToMovementGameTest(t.C("3C")));
    EXPECT_FALSE(t.game.AddCardToMovementGameTest(t.C("4C")));
    EXPECT_FALSE(t.game.AddCardToMovementGameTest(t.C("6C")));
    // The card is taken straight from the pile, so no refill follows and pile 11 stays empty for
    // the next checks.
    t.Pile(11).RemoveCard(t.C("3C"));
    EXPECT_TRUE(t.game.AddCardToMovementGameTest(t.C("4C")));
    EXPECT_FALSE(t.game.AddCardToMovementGameTest(t.C("6C")));
    t.Pile(12).RemoveCard(t.C("4C"));
    EXPECT_TRUE(t.game.AddCardToMovementGameTest(t.C("6C")));
}

// The tableau takes 1 + 2 + ... + 7 = 28 cards from the end of the order, which leaves 24 for the
// stock. The stock is stacked so that order[0] lies on top and is drawn first.
TEST(KlondikeRulesTest, DealLaysOutTheTableFromTheEndOfTheOrder) {
    Table t;
    const auto order = t.game.GetRandomCardIds();
    for (int j = 0; j <= 6; ++j) {
        // Stops the test on a wrong size, because the loop below dereferences GetCard, which gives
        // null past the end.
        ASSERT_EQ(t.Pile(j).GetSize(), j + 1);
        for (int k = 0; k <= j; ++k) EXPECT_EQ(t.Pile(j).GetCard(k)->IsUp, k == j);
    }
    EXPECT_EQ(t.Pile(0).GetCard(0)->Id, order[51]);
    EXPECT_EQ(t.Pile(14).GetSize(), 24);
    EXPECT_EQ(t.Pile(14).GetTopCard()->Id, order[0]);
    for (const Card* card : t.Pile(14).GetCards()) EXPECT_FALSE(card->IsUp);
    for (int id = 7; id <= 13; ++id) EXPECT_TRUE(t.Pile(id).IsEmpty());
    EXPECT_FALSE(t.game.IsAutoPlay()) << "without views the deal completes at once";

    const auto table = t.game.GetAllStackCardIds();
    const auto faces = t.game.GetCardsState();
    // Changes the table first, so that replaying has something to put back. A replay uses the same
    // order and clears history and steps.
    t.game.PressStock();
    t.game.ReplayGame();
    EXPECT_EQ(t.game.GetAllStackCardIds(), table);
    EXPECT_EQ(t.game.GetCardsState(), faces);
    EXPECT_EQ(t.game.GetRecordList().Count(), 0);
    EXPECT_EQ(t.game.GetGameScore().Step(), 0);
}

// Each press puts the new card on pile 11 and pushes the older ones along. After three presses
// order[2] is on 11, order[1] on 12 and order[0] on 13.
TEST(KlondikeRulesTest, DrawOneSpreadsTheWasteOverThreePiles) {
    Table t;
    const auto order = t.game.GetRandomCardIds();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.game.PressStock(), 1);
    EXPECT_EQ(t.Pile(11).GetTopCard()->Id, order[2]);
    EXPECT_EQ(t.Pile(12).GetTopCard()->Id, order[1]);
    EXPECT_EQ(t.Pile(13).GetTopCard()->Id, order[0]);
    EXPECT_EQ(t.Pile(11).GetSize() + t.Pile(12).GetSize() + t.Pile(13).GetSize(), 3);
    EXPECT_TRUE(t.Pile(11).GetTopCard()->IsUp);
    EXPECT_EQ(t.game.GetGameScore().Step(), 3);
}

TEST(KlondikeRulesTest, DrawThreeWithTwoCardsLeftRefillsTheMiddlePile) {
    Table t(true);
    SetTable(t.game, {{14, "#5C #9D"}});  // 9D on top: dealt first
    // With two cards left, the first one dealt goes to pile 13 and the last to pile 11, so the
    // middle is empty for a moment. TestAfterMove then closes the gap by moving 9D from 13 to 12.
    EXPECT_EQ(t.game.OnMainStackTouch(), 1);
    EXPECT_EQ(Describe(t.Pile(11)), "5C");
    EXPECT_EQ(Describe(t.Pile(13)), "9D");
    EXPECT_TRUE(t.Pile(12).IsEmpty());
    t.game.TestAfterMove();
    EXPECT_EQ(Describe(t.Pile(12)), "9D");
    EXPECT_TRUE(t.Pile(13).IsEmpty());
}

TEST(KlondikeRulesTest, DrawThreeTouchAfterADealIsUndoneInOneStep) {
    Table t(true);
    // Saved to compare the exact order: undoing must return the three cards in reverse, or the
    // next draw would differ. A single Undo covers all three.
    const auto stockBefore = t.Pile(14).GetCardIds();
    EXPECT_EQ(t.game.PressStock(), 1);
    EXPECT_EQ(t.Pile(11).GetSize(), 1);
    EXPECT_EQ(t.Pile(12).GetSize(), 1);
    EXPECT_EQ(t.Pile(13).GetSize(), 1);
    ASSERT_TRUE(t.game.Undo());
    EXPECT_EQ(t.Pile(14).GetCardIds(), stockBefore) << "first dealt card back on top";
    for (const Card* card : t.Pile(14).GetCards()) EXPECT_FALSE(card->IsUp);
    for (int id = 11; id <= 13; ++id) EXPECT_TRUE(t.Pile(id).IsEmpty());
}

TEST(KlondikeRulesTest, EmptyStockTurnsTheWasteBackInTheSameOrder) {
    // PressStock returns 0 when nothing happens, 1 when it deals and 2 when it turns the waste
    // back.
    Table t;
    SetTable(t.game, {});
    EXPECT_EQ(t.game.PressStock(), 0) << "empty stock and waste";
    EXPECT_EQ(t.game.GetGameScore().Step(), 0);
    EXPECT_EQ(t.game.GetRecordList().Count(), 0);

    SetTable(t.game, {{14, "#2C #3C #4C"}});
    // The rightmost card of the layout, 4C, is on top. It must be there again after the waste is
    // turned back, or later passes would run in another order.
    int firstDealt = t.Pile(14).GetTopCard()->Id;
    while (!t.Pile(14).IsEmpty()) t.game.PressStock();
    EXPECT_EQ(t.game.PressStock(), 2);
    EXPECT_EQ(t.Pile(14).GetSize(), 3);
    EXPECT_EQ(t.Pile(14).GetTopCard()->Id, firstDealt);
    for (int id = 11; id <= 13; ++id) EXPECT_TRUE(t.Pile(id).IsEmpty());
    t.game.PressStock();
    EXPECT_EQ(t.Pile(11).GetTopCard()->Id, firstDealt) << "the next pass deals in the same order";
}

TEST(KlondikeRulesTest, WinAndAutoCompleteTests) {
    Table t;
    std::map<int, std::string> piles = {{7, ""}, {8, ""}, {9, ""}, {10, ""}};
    const char* suits = "CHSD";
    const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    for (int f = 0; f < 4; ++f)
        for (const char* r : ranks) piles[7 + f] += std::string(" ") + r + suits[f];
    // Cuts the last word together with the space before it, which removes KD and leaves 4 * 13 - 1
    // = 51 cards on the foundations.
    piles[10] = piles[10].substr(0, piles[10].rfind(' '));  // without the king of diamonds
    piles[0] = "KD";
    SetTable(t.game, piles);
    EXPECT_FALSE(t.game.WinTest()) << "51 cards";
    EXPECT_TRUE(t.game.TapCard(t.C("KD")));
    EXPECT_TRUE(t.game.WinTest());
    EXPECT_TRUE(t.game.GetGameScore().IsWin());

    // In draw three the game may finish itself only with at most one card in stock and waste.
    Table d3(true);
    SetTable(d3.game, {{0, "KS"}, {14, "#AC #2C"}});
    EXPECT_FALSE(d3.game.AutoCompleteStartTest());
    // One card in the stock and one on the waste still pass, while two in the stock above did not.
    SetTable(d3.game, {{0, "KS"}, {14, "#AC"}, {11, "2C"}});
    EXPECT_TRUE(d3.game.AutoCompleteStartTest());
    SetTable(d3.game, {{0, "#QH KS"}});
    EXPECT_FALSE(d3.game.AutoCompleteStartTest()) << "a face-down tableau card";
    d3.game.SetDrawMode(DrawMode::One);
    // In draw one the stock and waste may hold more, here three and one, as long as no tableau
    // card is face down.
    SetTable(d3.game, {{0, "KS"}, {14, "#AC #2C #3C"}, {12, "4C"}});
    EXPECT_TRUE(d3.game.AutoCompleteStartTest());
}

TEST(KlondikeRulesTest, AutoCompletePhaseTwoTakesTableauFirstThenBuriedWaste) {
    Table t;
    // 2C would fit on foundation 7, but the tableau is searched for all foundations before the
    // waste is, so AD to the empty foundation 8 comes first.
    SetTable(t.game, {{7, "AC"}, {13, "2C 5D"}, {3, "AD"}});
    EXPECT_EQ(t.game.AutoCompletePhaseTwo(), CardAndStack(CardId("AD"), 8, 0))
        << "every foundation tries the tableau first";
    // Nothing in the tableau fits now, so the waste is searched, and not just its top: 2C is found
    // although 5D lies on it.
    SetTable(t.game, {{7, "AC"}, {8, "AD"}, {13, "2C 5D"}, {3, "9S"}});
    EXPECT_EQ(t.game.AutoCompletePhaseTwo(), CardAndStack(CardId("2C"), 7, 0)) << "buried waste card counts";
    SetTable(t.game, {{7, "AC"}, {8, "AD"}, {9, "AS"}, {10, "AH"}, {3, "9S"}});
    EXPECT_EQ(t.game.AutoCompletePhaseTwo(), std::nullopt);
}

// A tap prefers a foundation, so AS goes to pile 7 although 2H in the tableau would take it too. A
// card with others on it can only go to the tableau, and a king takes the lowest empty pile, here
// 1.
TEST(KlondikeRulesTest, TapDestinations) {
    struct Case {
        std::map<int, std::string> piles;
        std::string card;
        int destination;  // -1: none
    };
    const Case cases[] = {
        {{{2, "#4D AS"}, {5, "2H"}}, "AS", 7},             // top card: first accepting foundation
        {{{7, "AS"}, {2, "#4D 2S"}, {5, "3H"}}, "2S", 7},  // foundation before tableau
        {{{1, "KC"}, {2, "#4D QD JS"}}, "QD", 1},          // a run goes to the tableau
        {{{0, "5C"}, {2, ""}, {4, "#4D KD"}}, "KD", 1},    // a king to the first empty pile
        {{{0, "5C"}, {4, "9D"}}, "9D", -1},
    };
    for (const Case& c : cases) {
        Table t;
        SetTable(t.game, c.piles);
        Stack* target = t.game.DoubleTapTest(t.C(c.card));
        // A null pile is turned into -1 so that "no destination" compares like any other id.
        EXPECT_EQ(target ? target->Id : -1, c.destination) << c.card;
    }
}

// 9D finds no black ten and no foundation, so the tap is answered with the error sound alone.
// Steps and history must stay at 0, or undo would have a move to take back that never took place.
TEST(KlondikeRulesTest, RefusedTapShakesAndAddsNoStep) {
    Table t;
    std::vector<std::string> played;
    t.hooks.playSound = [&](std::string_view s) { played.emplace_back(s); };
    SetTable(t.game, {{0, "5C"}, {4, "9D"}, {14, "#2H"}});
    EXPECT_FALSE(t.game.TapCard(t.C("9D")));
    EXPECT_EQ(played, std::vector<std::string>{"card_error-wav"});
    EXPECT_EQ(t.game.GetGameScore().Step(), 0);
    EXPECT_EQ(t.game.GetRecordList().Count(), 0);

    SetTable(t.game, {{0, "5C"}, {4, "6D"}, {14, "#2H"}});
    // Forgets the sounds of the refused tap, so the next check sees only what moving 5C onto 6D
    // plays.
    played.clear();
    EXPECT_TRUE(t.game.TapCard(t.C("5C")));
    EXPECT_EQ(played, std::vector<std::string>{"place_card-wav"});
    EXPECT_EQ(t.game.GetGameScore().Step(), 1);
}

}  // namespace
}  // namespace brimlow
