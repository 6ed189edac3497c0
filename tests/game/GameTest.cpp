// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "engine/Engine.h"
#include "engine/Input.h"

namespace brimlow {
namespace {

using test::Describe;
using test::SetTable;
using test::Table;

// Checks the game as a whole on a table without card views: lookups, moves, placement modes,
// saving and loading, new deals and events. SetTable lays out piles from text, with cards listed
// from bottom to top and "#" marking a face-down one; piles that are not named end up empty. Tests
// then act through the game's public calls and compare piles, history, score and the hooks that
// fired. Without views a move finishes inside the call, so results can be checked on the next
// line.
TEST(GameTest, LookupsOutsideTheTableAreNone) {
    Table t;
    EXPECT_EQ(t.game.GetStack(15), nullptr);
    EXPECT_EQ(t.game.GetStack(-1), nullptr);
    EXPECT_EQ(t.game.GetCard(52), nullptr);
    EXPECT_EQ(t.game.GetCardItem(0), nullptr) << "no views";
    EXPECT_EQ(t.game.GetMainStackIds(), std::vector<int>{14});
    EXPECT_EQ(t.game.GetDiscardStackIds(), (std::vector<int>{11, 12, 13}));
    EXPECT_TRUE(t.game.HasFoundationStacks());
}


// Picking up 8H also takes the 7S lying on it, which is why two items are counted and indexes 0
// and 1 are logged. Booleans must read True and False, not 1 and 0.
TEST(GameTest, PickedUpCardsLogTheirStateWithBooleansInTheHouseForm) {
    Table t;
    SetTable(t.game, {{2, "#4D 8H 7S"}});
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    // The logger is shared by the whole process, so the old level is kept to be put back at the
    // end.
    const engine::LogLevel level = engine::Log::MinLevel();
    engine::Log::SetEnabled(true);
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    MovingCards& moving = t.game.GetMovingCards();
    moving.Add(t.C("8H"));
    // Called for its log line as much as for its answer: cards that are picked up do not yet count
    // as moving.
    EXPECT_FALSE(moving.IsMoving());
    moving.ReturnToOriginalPos();
    // The sink writes to a local vector, so it must be gone before this test returns.
    engine::Log::SetSink(nullptr);
    engine::Log::SetMinLevel(level);
    engine::Log::SetEnabled(false);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "IsMoving moving:False,isReturn:False", "ReturnToOriginalPos items.Count:2",
                         "ReturnToOriginalPos isLast:False,i:0", "ReturnToOriginalPos isLast:True,i:1"}));
}

// The same legal move, 8H onto 9S, runs under each listed option. Only MOVE turns the uncovered 4D
// and scores 5. REVERSED_RECORD still writes a record but neither turns nor scores, and the other
// three leave no trace in the history.
TEST(GameTest, OnlyAPlayerMoveTurnsTheUncoveredCard) {
    struct Case {
        Option option;
        bool turns;
        int records;
        int score;
    };
    for (Case c : {Case{Option::MOVE, true, 1, 5}, Case{Option::UNDO, false, 0, 0},
                   Case{Option::NO_RECORD, false, 0, 0}, Case{Option::MAGIC, false, 0, 0},
                   Case{Option::REVERSED_RECORD, false, 1, 0}}) {
        Table t;
        SetTable(t.game, {{0, "#4D 8H"}, {1, "9S"}});
        // No card has the id -1, so it stands for "the hook never fired".
        int flipped = -1;
        t.hooks.cardFlipped = [&](int id) { flipped = id; };
        int completions = 0;
        t.game.MoveToStack(t.C("8H"), t.Pile(1), c.option, 0.3f, [&] { ++completions; });
        EXPECT_EQ(t.C("4D").IsUp, c.turns) << static_cast<int>(c.option);
        EXPECT_EQ(flipped, c.turns ? test::CardId("4D") : -1);
        EXPECT_EQ(t.game.GetRecordList().Count(), c.records);
        EXPECT_EQ(t.game.GetGameScore().Score(), c.score);
        // The completion callback runs exactly once under each of these options, whether or not
        // the move is recorded.
        EXPECT_EQ(completions, 1);
        if (c.turns) {
            // The record must name the card its move turned over; the piles alone would not tell
            // which card was face down before.
            EXPECT_EQ(t.game.GetRecordList().GetRecords().back().GetSaveData().flips,
                      std::vector<int>{test::CardId("4D")});
        }
    }
}

TEST(GameTest, MovingACardOntoItsOwnPileDoesNothing) {
    Table t;
    SetTable(t.game, {{0, "#4D 8H"}});
    int completions = 0;
    t.game.MoveToStack(t.C("8H"), t.Pile(0), Option::NO_RECORD, 0.3f, [&] { ++completions; });
    // The callback is not called at all when source and destination are the same pile, so a caller
    // must not wait for it.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Describe(t.Pile(0)), "#4D 8H");
}

// Tries the placement check with its modes passed in, apart from the Klondike rules: here an empty
// pile takes a 5C, although Klondike itself wants a king there. Wrapping joins king and ace, so KS
// on AC in descending order passes only with wrap set.
TEST(GameTest, CanCardBePlacedModes) {
    struct Case {
        std::string top, card;
        Game::PlayMode mode;
        Game::PlayMode3 direction;
        bool wrap, result;
    };
    using M = Game::PlayMode;
    using D = Game::PlayMode3;
    const Case cases[] = {
        {"", "5C", M::SAME_FAMILY, D::ASCENDING, false, true},
        {"9H", "8S", M::ALTERNATING_COLOR, D::DESCENDING, false, true},
        {"9H", "8D", M::SAME_COLOR, D::DESCENDING, false, true},
        {"9H", "8S", M::SAME_COLOR, D::DESCENDING, false, false},
        {"4C", "5C", M::SAME_FAMILY, D::ASCENDING, false, true},
        {"4C", "5S", M::DOESNT_MATTER, D::ASCENDING, false, true},
        {"AC", "KS", M::DOESNT_MATTER, D::DESCENDING, false, false},
        {"AC", "KS", M::DOESNT_MATTER, D::DESCENDING, true, true},
        {"KC", "AC", M::SAME_FAMILY, D::ASCENDING, true, true},
    };
    Table t;
    for (const Case& c : cases) {
        std::map<int, std::string> piles{{1, c.card}};
        // An empty top is left out of the map, which leaves pile 0 empty for that row.
        if (!c.top.empty()) piles[0] = c.top;
        SetTable(t.game, piles);
        EXPECT_EQ(t.game.CanCardBePlaced(t.Pile(0), t.C(c.card), c.mode, c.direction, c.wrap), c.result)
            << c.card << " on " << c.top;
    }
}

// Plays a little, copies the state into load data by hand, loads it into a second game and
// compares the two. Five presses in draw three take 15 of the 24 stock cards, so the stock never
// runs out and the step count is 5.
TEST(GameTest, SnapshotRestoresTheSameTableAndHistory) {
    Table played(true, 7);
    for (int i = 0; i < 5; ++i) played.game.PressStock();
    played.game.GetGameScore().SetTime(75);
    GameLoadData data;
    data.score = played.game.GetGameScore().Score();
    data.step = played.game.GetGameScore().Step();
    data.time = "75";
    data.randomCards = played.game.GetRandomCardIds();
    data.cardState = played.game.GetCardsState();
    data.stacks = played.game.GetAllStackCardIds();
    data.records = played.game.GetRecordList().GetSaveData();

    Klondike restored;
    restored.Init();
    // The data filled in above holds no draw mode, so it is set on the new game separately.
    restored.SetDrawMode(DrawMode::Three);
    bool loaded = false;
    testsupport::GameHooks hooks;
    // Becomes true only if the event arrives and reports a game that is not won. The hooks are
    // attached before Load because the event is raised during that call.
    hooks.gameLoaded = [&](bool win) { loaded = !win; };
    restored.SetEvents(&hooks);
    ASSERT_TRUE(restored.Load(data));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(restored.GetAllStackCardIds(), data.stacks);
    EXPECT_EQ(restored.GetCardsState(), data.cardState);
    EXPECT_EQ(restored.GetRandomCardIds(), data.randomCards);
    EXPECT_EQ(restored.GetGameScore().Time(), 75);
    EXPECT_EQ(restored.GetGameScore().Step(), 5);
    EXPECT_EQ(restored.GetRecordList().GetSaveData(), *data.records);

    // The restored history undoes like the original one.
    ASSERT_TRUE(restored.Undo());
    // Both games take back one step, so equal tables afterwards show that the loaded records work
    // and do not merely compare equal.
    ASSERT_TRUE(played.game.Undo());
    EXPECT_EQ(restored.GetAllStackCardIds(), played.game.GetAllStackCardIds());
    EXPECT_EQ(restored.GetCardsState(), played.game.GetCardsState());
}

// Each bad copy breaks a single rule: one card in two piles, 51 cards on the table, an id beyond
// 51, a deal order of 51 ids, or 16 piles instead of 15.
TEST(GameTest, LoadRefusesBrokenSnapshotsAndReadsBadTimeAsZero) {
    Table source;
    GameLoadData good;
    good.randomCards = source.game.GetRandomCardIds();
    good.cardState = source.game.GetCardsState();
    good.stacks = source.game.GetAllStackCardIds();

    auto duplicate = good;
    duplicate.stacks[0].push_back(duplicate.stacks[1][0]);
    auto missing = good;
    missing.stacks[14].pop_back();
    auto unknown = good;
    unknown.stacks[3].push_back(77);
    auto shortDeal = good;
    shortDeal.randomCards.pop_back();
    auto tooManyPiles = good;
    tooManyPiles.stacks.emplace_back();
    for (const GameLoadData* bad : {&duplicate, &missing, &unknown, &shortDeal, &tooManyPiles}) {
        Klondike game;
        game.Init();
        EXPECT_FALSE(game.Load(*bad));
        // A refused load must leave no half-laid table, so every pile is still empty.
        for (int id = 0; id < 15; ++id) EXPECT_TRUE(game.GetStack(id)->IsEmpty());
    }

    auto badTime = good;
    // The text starts with digits, but the whole of it must be a number; reading just the front
    // would give 12 instead of 0.
    badTime.time = "12abc";
    Klondike game;
    game.Init();
    ASSERT_TRUE(game.Load(badTime));
    EXPECT_EQ(game.GetGameScore().Time(), 0);
    // The records were never filled in, and loading without them gives an empty history.
    EXPECT_EQ(game.GetRecordList().Count(), 0);
}

TEST(GameTest, NewGameRefusesAnOrderThatIsNotAPermutation) {
    Table t;
    const auto table = t.game.GetAllStackCardIds();
    std::vector<int> order = test::ShuffledOrder(3);
    // Copying a neighbour keeps the length at 52 but makes one id appear twice and another vanish,
    // so checking the length is not enough. The next attempt is also one id short.
    order[5] = order[6];
    EXPECT_FALSE(t.game.NewGame(order));
    order.pop_back();
    EXPECT_FALSE(t.game.NewGame(order));
    // A refused deal leaves the table that was there before untouched.
    EXPECT_EQ(t.game.GetAllStackCardIds(), table);
}

TEST(GameTest, FinishedMoveRaisesEventsInOrder) {
    Table t;
    SetTable(t.game, {{11, "5H"}, {12, "4C"}, {0, "6S"}, {14, "#KC"}});
    std::vector<std::string> events;
    t.hooks.canAutoComplete = [&](bool a) { events.push_back(a ? "auto:yes" : "auto:no"); };
    t.hooks.afterCardMove = [&](bool win) { events.push_back(win ? "after:win" : "after:play"); };
    // Taking 5H empties pile 11, and 4C slides over from pile 12. No tableau card is face down, so
    // automatic completion is offered, and that event comes before the one for the finished move.
    ASSERT_TRUE(t.game.DropCard(t.C("5H"), t.Pile(0)));
    EXPECT_EQ(events, (std::vector<std::string>{"auto:yes", "after:play"}));
    EXPECT_EQ(Describe(t.Pile(11)), "4C") << "the waste was refilled first";
    events.clear();
    t.game.PressStock();
    EXPECT_EQ(events, (std::vector<std::string>{"after:play"})) << "a stock touch raises only the move event";
}

}  // namespace
}  // namespace brimlow
