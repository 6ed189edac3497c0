// SPDX-License-Identifier: MIT
#include "control/WinRewards.h"

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "data/PlayerManager.h"
#include "game/GameScore.h"

namespace controltest {
namespace {

using brimlow::PlayerManager;
using brimlow::WinRewards;

// Books wins through WinRewards::Book and compares the record it returns with what the player then
// holds. The first test books three wins in a row on one player, so each builds on the stars,
// coins, progress and best score left by the one before. The second brings the progress to one
// short of full, so a single win completes the cycle.
TEST_F(ControlTest, AWinBooksItsStarCoinsProgressScoresAndStatistics) {
    PlayerManager& player = *PlayerManager::Instance();
    brimlow::Klondike table;
    table.Init();
    brimlow::GameScore& score = table.GetGameScore();
    brimlow::GameStart start;
    start.mode = brimlow::GameMode::Winnable;
    start.isDraw3 = true;
    start.dateTime = now;

    // Read before the first booking, because Book adds to the player and the loop's expectations
    // count from here.
    const int stars = player.Star();
    const int coins = player.Coin();
    const struct {
        int score;
        int time;
        bool newRecord;
        int record;
    } wins[] = {{700, 95, true, 700}, {650, 80, false, 700}, {900, 120, true, 900}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        score.SetScore(wins[i].score);
        score.SetTime(wins[i].time);
        score.SetStep(40);
        const brimlow::UDGameScore record = WinRewards::Book(player, nullptr, score, start);
        EXPECT_EQ(record.Score, wins[i].score);
        EXPECT_EQ(record.IsNewRecord, wins[i].newRecord);
        EXPECT_EQ(record.Record, wins[i].record);
        EXPECT_EQ(record.TodayBest, wins[i].record);
        // OldStar and OldCoin already include this win's reward: the first pass expects one
        // WIN_STARS on top of the start. OldWinProgress is the count before the win, so it is 0 on
        // that pass.
        EXPECT_EQ(record.OldStar, stars + WinRewards::WIN_STARS * (i + 1));
        EXPECT_EQ(record.OldCoin, coins + WinRewards::WIN_COINS * (i + 1));
        EXPECT_EQ(record.OldWinProgress, i);
        EXPECT_EQ(record.WinProgress, i + 1);
        EXPECT_EQ(record.Difficulty, 3);
        EXPECT_EQ(record.Mode, brimlow::GameMode::Winnable);
    }
    // The start was a draw-three game, so only that mode's best moves.
    EXPECT_EQ(player.GetStatisticsData().GetBestScore(brimlow::DrawMode::Three), 900);
    EXPECT_EQ(player.GetStatisticsData().GetBestScore(brimlow::DrawMode::One), 0);
}

TEST_F(ControlTest, ACompletedCycleWithoutThemesGivesStars) {
    PlayerManager& player = *PlayerManager::Instance();
    while (player.WinProgress() != PlayerManager::WinProgressMax - 1) player.AddWinProgress();
    brimlow::Klondike table;
    table.Init();
    const int stars = player.Star();
    const brimlow::UDGameScore record = WinRewards::Book(player, nullptr, table.GetGameScore(), {});
    // The record reports the full count, while the player's own counter has already gone back to
    // 0.
    EXPECT_EQ(record.WinProgress, PlayerManager::WinProgressMax);
    EXPECT_EQ(record.getStarReward, WinRewards::CYCLE_STARS);
    EXPECT_TRUE(record.getThemeReward.empty());
    EXPECT_EQ(player.Star(), stars + WinRewards::WIN_STARS + WinRewards::CYCLE_STARS);
    EXPECT_EQ(player.WinProgress(), 0);
}

}  // namespace
}  // namespace controltest
