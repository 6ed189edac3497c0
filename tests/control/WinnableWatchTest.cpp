// SPDX-License-Identifier: MIT
// The solver's watch over a real table: verdicts as the game goes, and the rewind through the
// game's own undo history.
#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <utility>

#include "control/SolverTable.h"
#include "control/WinnableWatch.h"
#include "engine/Log.h"
#include "game/GameLoadData.h"
#include "game/Klondike.h"
#include "solver/Fixtures.h"

namespace brimlow {
namespace {

using solver::testing::MakeTable;
using solver::testing::OneWrongMoveAway;
using solver::testing::SevenOfClubsBuried;
using solver::testing::TableLayout;

constexpr auto PATIENCE = std::chrono::milliseconds(20'000);

// A game on the layout's table, with no history yet.
struct Table {
    Klondike game;
    explicit Table(const TableLayout& layout) {
        engine::Log::SetEnabled(false);
        game.Init();
        game.SetDrawMode(layout.draw);
        solver::Table t = MakeTable(layout);
        // The game shows a one-card waste on its newest pile.
        std::swap(t.piles[Klondike::WASTE_NEWEST], t.piles[Klondike::WASTE_OLDEST]);
        GameLoadData data;
        data.randomCards.resize(52);
        std::iota(data.randomCards.begin(), data.randomCards.end(), 0);
        data.cardState.assign(52, 0);
        for (const auto& pile : t.piles) {
            data.stacks.emplace_back();
            for (const solver::TableCard& c : pile) {
                data.stacks.back().push_back(c.card);
                data.cardState[c.card] = c.faceUp ? 1 : 0;
            }
        }
        EXPECT_TRUE(game.Load(data));
        EXPECT_EQ(game.GetRecordList().Count(), 0) << "the table was laid out as the game would";
    }
    bool Drop(const char* card, int pile) {
        return game.DropCard(*game.GetCard(*solver::ParseCard(card)), *game.GetStack(pile));
    }
};

TEST(WinnableWatch, FollowsTheGameAndRewindsExactlyToTheWrongMove) {
    Table table(OneWrongMoveAway());
    WinnableWatch watch;
    watch.Follow(table.game);
    EXPECT_EQ(watch.Verdict(), Winnability::Unknown);  // until the search has answered
    ASSERT_EQ(watch.WaitVerdict(table.game, PATIENCE), Winnability::Winnable);
    ASSERT_TRUE(watch.NextStep());

    // The wrong move, then one more: both tables are lost.
    ASSERT_TRUE(table.Drop("JH", 5));
    watch.Follow(table.game);
    EXPECT_EQ(watch.WaitVerdict(table.game, PATIENCE), Winnability::Lost);
    EXPECT_FALSE(watch.NextStep());
    ASSERT_NE(table.game.PressStock(), 0);
    watch.Follow(table.game);
    EXPECT_EQ(watch.WaitVerdict(table.game, PATIENCE), Winnability::Lost);

    ASSERT_TRUE(watch.StartRewind(table.game));
    watch.WaitRewind(table.game, PATIENCE);
    const auto rewind = watch.TakeRewind(table.game);
    ASSERT_TRUE(rewind);
    EXPECT_EQ(rewind->outcome, WinnableWatch::Rewind::Outcome::Found);
    EXPECT_EQ(rewind->actions, 2);
    EXPECT_FALSE(watch.TakeRewind(table.game)) << "an answer is given once";
    // The rewind left the game alone; taking the two actions back finds a table known to be won.
    EXPECT_EQ(table.game.GetRecordList().Count(), 2);
    ASSERT_TRUE(table.game.Undo());
    ASSERT_TRUE(table.game.Undo());
    watch.Follow(table.game);
    EXPECT_FALSE(watch.IsSearching());
    EXPECT_EQ(watch.Verdict(), Winnability::Winnable);
}

TEST(WinnableWatch, SaysWhenTheDealCouldNeverBeWon) {
    Table table(SevenOfClubsBuried());
    WinnableWatch watch;
    watch.Follow(table.game);
    ASSERT_EQ(watch.WaitVerdict(table.game, PATIENCE), Winnability::Lost);
    EXPECT_EQ(watch.StartVerdict(), Winnability::Lost);
    ASSERT_NE(table.game.PressStock(), 0);
    watch.Follow(table.game);
    ASSERT_EQ(watch.WaitVerdict(table.game, PATIENCE), Winnability::Lost);
    ASSERT_TRUE(watch.StartRewind(table.game));
    watch.WaitRewind(table.game, PATIENCE);
    const auto rewind = watch.TakeRewind(table.game);
    ASSERT_TRUE(rewind);
    EXPECT_EQ(rewind->outcome, WinnableWatch::Rewind::Outcome::NeverWinnable);
    // Without any history there is nothing to look back through.
    Table fresh(SevenOfClubsBuried());
    EXPECT_FALSE(watch.StartRewind(fresh.game));
}

TEST(WinnableWatch, AMoveMadeDuringARewindSearchCancelsIt) {
    Table table(OneWrongMoveAway());
    WinnableWatch watch;
    ASSERT_TRUE(table.Drop("JH", 5));
    ASSERT_TRUE(watch.StartRewind(table.game));
    // The player plays on before the answer: the rewind is dropped, the new table searched.
    ASSERT_NE(table.game.PressStock(), 0);
    watch.Follow(table.game);
    EXPECT_FALSE(watch.IsRewindSearching());
    EXPECT_EQ(watch.WaitVerdict(table.game, PATIENCE), Winnability::Lost);
    EXPECT_FALSE(watch.TakeRewind(table.game));
}

TEST(SolverTable, TheHistoryIsWorkedOutOnACopyOfTheGame) {
    Table table(OneWrongMoveAway());
    const auto before = TableKey(SolverTableOf(table.game));
    ASSERT_TRUE(table.Drop("JH", 5));
    const auto after = TableKey(SolverTableOf(table.game));
    EXPECT_NE(after, before);
    const auto history = HistoryTables(table.game);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(TableKey(history.front()), before);
    EXPECT_EQ(TableKey(history.back()), after);
    EXPECT_EQ(TableKey(SolverTableOf(table.game)), after) << "the game itself was taken back";
    EXPECT_EQ(table.game.GetRecordList().Count(), 1);
}

}  // namespace
}  // namespace brimlow
