// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TableFixture.h"

namespace brimlow {
namespace {

using test::Describe;
using test::SetTable;
using test::Table;

// Checks how an action is recorded, stored as JSON and taken back. A Record lists cards with their
// origin piles and an order number; cards with the same order go back together, and order 0 goes
// first. Moves that follow within the same action are put in front, which raises the orders
// already there, so undo runs backwards through the action. The RecordTest cases work on records
// directly, and the UndoTest cases play on a table and compare piles, faces and score before and
// after.
TEST(RecordTest, AddInFrontRaisesTheExistingOrders) {
    Stack a(0), b(1);
    Card c0(0), c1(1), c2(2);
    a.AddCard(c0);
    a.AddCard(c1);
    // Both cards are already on pile 0, which is the origin the record lists for them.
    Record record({&c0, &c1});
    record.AddInFront({&c2}, {&b});
    // Orders go from 0 0 to 0 1 1 and then to 0 1 2 2. Card 1 is listed twice because it moved
    // twice.
    record.AddInFront({&c1}, {&a});
    EXPECT_EQ(record.GetSaveData().cards, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(record.GetSaveData().origins, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(record.GetMoveOrder(), (std::vector<int>{0, 1, 2, 2}));

    std::vector<std::vector<int>> groups;
    // Each UndoMore call hands over one group, so it is repeated until nothing is left.
    while (record.HasMoreToDo())
        record.UndoMore(
            [&](const std::vector<Card*>& cards, const std::vector<Stack*>&, const std::vector<int>&) {
                std::vector<int> ids;
                for (Card* card : cards) ids.push_back(card->Id);
                groups.push_back(ids);
            });
    EXPECT_EQ(groups, (std::vector<std::vector<int>>{{1}, {2}, {0, 1}}));
}

TEST(RecordTest, StoredFormRoundTripAndBadData) {
    Table t;
    auto cardById = [&](int id) { return t.game.GetCard(id); };
    auto stackById = [&](int id) { return t.game.GetStack(id); };

    // The fields are cards, origins, orders and flips; here there is one order for three cards.
    RecordSaveData data{{5, 6, 7}, {11, 12, 14}, {0}, {5}};
    Record record(data, cardById, stackById);
    EXPECT_EQ(record.GetMoveOrder(), (std::vector<int>{0, 0, 0})) << "short orders give 0";
    EXPECT_EQ(record.GetSaveData(), (RecordSaveData{{5, 6, 7}, {11, 12, 14}, {0, 0, 0}, {5}}));

    // Ids 99 and -1 name no card, card 7 has no fourth origin to go with it, and flip 80 names no
    // card either. Only card 5 from pile 11 remains.
    Record bad(RecordSaveData{{5, 99, -1, 7}, {11, 12, 3}, {0, 1, 2, 3}, {80}}, cardById, stackById);
    EXPECT_EQ(bad.GetSaveData(), (RecordSaveData{{5}, {11}, {0}, {}})) << "unknown ids are dropped";

    auto json = RecordSaveData{{1, 2}, {3, 4}, {0, 1}, {2}}.ToJson();
    EXPECT_EQ(json.dump(), R"({"cards":[1,2],"origins":[3,4],"orders":[0,1],"flips":[2]})");
    // The plain JSON type sorts its keys when parsing, so reading goes by name and not by
    // position.
    EXPECT_EQ(RecordSaveData::FromJson(nlohmann::json::parse(json.dump())),
              (RecordSaveData{{1, 2}, {3, 4}, {0, 1}, {2}}));
    // One bad value refuses the whole record: not an object, a list that is a string, a fraction,
    // an object among the flips, a number too large for a 32-bit int.
    for (const char* text : {R"([1,2])", R"({"cards":"x"})", R"({"cards":[1.5]})", R"({"flips":[1,{}]})",
                             R"({"cards":[99999999999]})"})
        EXPECT_EQ(RecordSaveData::FromJson(nlohmann::json::parse(text)), std::nullopt) << text;
    // A missing list reads as an empty one and is no error.
    EXPECT_EQ(RecordSaveData::FromJson(nlohmann::json::parse(R"({"cards":[3]})")),
              (RecordSaveData{{3}, {}, {}, {}}));
}

TEST(UndoTest, RefusedWithEmptyHistoryOrWhileThegamePlaysItself) {
    Table t;
    const auto table = t.game.GetAllStackCardIds();
    // The deal itself leaves no record to undo.
    EXPECT_FALSE(t.game.Undo());
    EXPECT_EQ(t.game.GetAllStackCardIds(), table);
    t.game.PressStock();
    t.game.SetAutoPlay(true);
    EXPECT_FALSE(t.game.Undo());
    t.game.SetAutoPlay(false);
    // The refusal during auto play used nothing up: the stock press is still there to take back.
    EXPECT_TRUE(t.game.Undo());
    EXPECT_EQ(t.game.GetAllStackCardIds(), table);
}

TEST(UndoTest, RunFromAFaceDownCardGoesBackAndTheCardTurnsDown) {
    Table t;
    SetTable(t.game, {{2, "#4D #6C 10S 9H 8C"}, {5, "JD"}, {14, "#2H"}});
    GameScore& score = t.game.GetGameScore();
    ASSERT_TRUE(t.game.DropCard(t.C("10S"), t.Pile(5)));
    EXPECT_EQ(Describe(t.Pile(2)), "#4D 6C");
    EXPECT_EQ(Describe(t.Pile(5)), "JD 10S 9H 8C");
    // The run moves between columns for 0 points, and the 5 are for turning the 6C.
    EXPECT_EQ(score.Score(), 5);
    ASSERT_TRUE(t.game.Undo());
    EXPECT_EQ(Describe(t.Pile(2)), "#4D #6C 10S 9H 8C");
    EXPECT_EQ(Describe(t.Pile(5)), "JD");
    // The charge is a separate call that this test leaves out, so 5 and not 0 is right.
    EXPECT_EQ(score.Score(), 5) << "the turn's points stay";
}

TEST(UndoTest, WasteRefillIsTakenBackBeforeTheMove) {
    Table t;
    SetTable(t.game, {{11, "5H"}, {12, "4C"}, {13, "2D 3S"}, {0, "6S"}, {14, "#KC"}});
    ASSERT_TRUE(t.game.DropCard(t.C("5H"), t.Pile(0)));
    // Taking the 5H from pile 11 makes the others move up: 4C from 12 to 11 and 3S from 13 to 12.
    EXPECT_EQ(Describe(t.Pile(11)), "4C");
    EXPECT_EQ(Describe(t.Pile(12)), "3S");
    EXPECT_EQ(Describe(t.Pile(13)), "2D");
    const Record& record = t.game.GetRecordList().GetRecords().back();
    EXPECT_EQ(
        record.GetSaveData(),
        (RecordSaveData{
            {test::CardId("3S"), test::CardId("4C"), test::CardId("5H")}, {13, 12, 11}, {0, 0, 1}, {}}));
    ASSERT_TRUE(t.game.Undo());
    EXPECT_EQ(Describe(t.Pile(11)), "5H");
    EXPECT_EQ(Describe(t.Pile(12)), "4C");
    EXPECT_EQ(Describe(t.Pile(13)), "2D 3S");
    EXPECT_EQ(Describe(t.Pile(0)), "6S");
}

TEST(UndoTest, TurnedBackWasteComesBackFaceUpInItsOldOrder) {
    Table t;
    SetTable(t.game, {{11, "5H"}, {12, "4C"}, {13, "2D 3S 7C"}});
    GameScore& score = t.game.GetGameScore();
    score.SetScore(100);
    // With an empty stock the press turns the waste back, which is reported as 2.
    EXPECT_EQ(t.game.PressStock(), 2);
    // Piles 11, 12 and 13 are taken in turn, each from its top card down. The oldest card, 2D,
    // ends on top of the stock and is drawn first again.
    EXPECT_EQ(Describe(t.Pile(14)), "#5H #4C #7C #3S #2D");
    EXPECT_EQ(score.Score(), 100);
    ASSERT_TRUE(t.game.Undo());
    EXPECT_EQ(Describe(t.Pile(11)), "5H");
    EXPECT_EQ(Describe(t.Pile(12)), "4C");
    EXPECT_EQ(Describe(t.Pile(13)), "2D 3S 7C");
    EXPECT_TRUE(t.Pile(14).IsEmpty());
    // Five cards at 5 points make 25; the undo charge is not part of it.
    EXPECT_EQ(score.Score(), 75) << "5 off per card turned face up again";
}

TEST(UndoTest, TwoUndosTakeBackTheTwoLatestActions) {
    Table t;
    const auto start = t.game.GetAllStackCardIds();
    t.game.PressStock();
    const auto afterOne = t.game.GetAllStackCardIds();
    t.game.PressStock();
    ASSERT_TRUE(t.game.Undo());
    EXPECT_EQ(t.game.GetAllStackCardIds(), afterOne);
    ASSERT_TRUE(t.game.Undo());
    EXPECT_EQ(t.game.GetAllStackCardIds(), start);
    // Two presses made two records, and both are used up.
    EXPECT_FALSE(t.game.Undo());
}

}  // namespace
}  // namespace brimlow
