// SPDX-License-Identifier: MIT
// A player's whole record, settings and game in progress survive a new launch on the same store.
#include <gtest/gtest.h>

#include <numeric>

#include "ManagersFixture.h"
#include "data/GameSaveHelper.h"
#include "data/PrefsKey.h"
#include "game/Klondike.h"

namespace brimlow {
namespace {

using datatest::LocalTime;

// Holds copies of everything that makes up a table, so a game can be compared with another one
// restored after a relaunch.
struct TableSnapshot {
    std::vector<int> randomCards;
    std::vector<int> cardState;
    std::vector<std::vector<int>> stacks;
    std::vector<RecordSaveData> records;
    int score = 0, step = 0, time = 0;

    // The values are matched to the fields by position. The last three are all integers, so
    // swapping them would still compile.
    static TableSnapshot Of(const Game& game) {
        return {game.GetRandomCardIds(),     game.GetCardsState(),
                game.GetAllStackCardIds(),   game.GetRecordList().GetSaveData(),
                game.GetGameScore().Score(), game.GetGameScore().Step(),
                game.GetGameScore().Time()};
    }
    // The defaulted comparison takes in each field, so a new field is compared without further
    // work once Of fills it.
    bool operator==(const TableSnapshot&) const = default;
};

class RoundTripTest : public datatest::ManagersTest {};

TEST_F(RoundTripTest, EverythingComesBackAfterAFreshStart) {
    // The player record and its sub-records (all flushed as they change).
    Player().SavePlayTime();
    Player().SavePlayTime();
    // The stars and coins have to be there before the purchases below, which must succeed; 15
    // stars and 160 coins are expected to be left.
    Player().SetStar(45, false);
    Player().SetCoin(260, false);
    // The argument is a change, not a new total: a count of 2 is expected after the relaunch.
    Player().SetMagicCount(-1);
    Player().AddWinProgress();
    Player().AddWinProgress();
    Player().GetStatisticsData().Set(DrawMode::Three, true, 88, 2450, 301);
    Player().GetDaily().SetTodayScore(2024, 7, 5, 2450);
    ASSERT_TRUE(Themes().BuyTheme("Theme03", false));
    ASSERT_TRUE(Themes().BuyCardback("2", false));
    // The theme won here is expected below as Theme05, both owned and marked new, while the bought
    // Theme03 is only owned.
    ASSERT_TRUE(Themes().TryWinTheme());
    Player().SetLastLoginTime();

    // The settings (written without flush; the saved game's flush makes them durable).
    Settings().SetDraw3(true);
    Settings().SetLeftHand(true);
    Settings().SetHint(false);
    Settings().SetLanguage("French");
    Themes().SetTheme("Theme03");
    Themes().SetCardback("2");
    // This is the same win as in the statistics call above, but here the score comes first and the
    // steps last.
    Player().GetScoreRecordList().Set(2450, 301, 88);

    // A draw-three daily game in progress.
    Klondike game;
    game.SetDrawMode(DrawMode::Three);
    game.Init();
    std::vector<int> order(52);
    std::iota(order.begin(), order.end(), 0);
    // The order becomes 29 down to 0, then 30 to 51. Each card still appears once, and the deal is
    // the same on every run.
    std::reverse(order.begin(), order.begin() + 30);
    ASSERT_TRUE(game.NewGame(order));
    // The two touches give the game a history, so the restored move records are compared with
    // something; the assertion below makes sure of it.
    game.MainStackTouch();
    game.MainStackTouch();
    // A time other than zero makes its loss in the save visible.
    game.GetGameScore().AddTime(75);
    const TableSnapshot before = TableSnapshot::Of(game);
    ASSERT_FALSE(before.records.empty());
    GameSaveHelper::SetGameState(GameState::Playing);
    GameSaveHelper::Save(game, GameMode::Daily, LocalTime(2024, 7, 3, 9, 30), 1207, DrawMode::Three);
    EXPECT_FALSE(Prefs().HasUnsavedChanges());

    Relaunch();

    EXPECT_EQ(Player().PlayTime(), 2);
    EXPECT_EQ(Player().Star(), 15);
    EXPECT_EQ(Player().Coin(), 160);
    EXPECT_EQ(Player().MagicCount(), 2);
    EXPECT_EQ(Player().WinProgress(), 2);
    EXPECT_EQ(Player().LastLoginTime(), now);
    EXPECT_FALSE(Player().IsNewDay());
    EXPECT_EQ(Player().GetStatisticsData().Get(DrawMode::Three).bestScore, 2450);
    EXPECT_EQ(Player().GetStatisticsData().GetTotalWin(), 1);
    EXPECT_EQ(Player().GetTodayBestScore(), 2450);
    EXPECT_TRUE(Player().GetDaily().Solved(2024, 7, 5));
    EXPECT_EQ(Player().GetDaily().TotalCrown(), 1);
    EXPECT_EQ(Player().GetUserTheme().themeIds,
              (std::vector<std::string>{"Theme01", "Theme02", "Theme03", "Theme05"}));
    EXPECT_EQ(Player().GetUserTheme().newThemeIds, (std::vector<std::string>{"Theme05"}));
    EXPECT_EQ(Player().GetUserTheme().cardbackIds, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(Player().GetUserTheme().CanGetTheme());

    EXPECT_TRUE(Settings().Draw3());
    EXPECT_TRUE(Settings().LeftHand());
    EXPECT_FALSE(Settings().Hint());
    EXPECT_EQ(Settings().Language(), "French");
    EXPECT_EQ(Themes().GetTheme(), "Theme03");
    EXPECT_EQ(Themes().GetSettingCardbackImage(), "cardback_02");

    // The state reads back as a plain number, 2 for the Playing state set before the save.
    EXPECT_EQ(GameSaveHelper::GetGameState(), 2);
    auto saved = GameSaveHelper::Load();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->gameMode, GameMode::Daily);
    EXPECT_EQ(saved->difficult, 3);
    EXPECT_EQ(saved->levelCode, 1207);
    // Only the day is kept: the game was saved with 9:30 and comes back with midnight.
    EXPECT_EQ(saved->date, LocalTime(2024, 7, 3, 0, 0));
    Klondike restored;
    // The stored count of 3 is turned back into a draw mode and set before Init, in the same order
    // as for the first game.
    restored.SetDrawMode(*DrawModeFromCount(saved->difficult));
    restored.Init();
    ASSERT_TRUE(restored.Load(saved->ToLoadData()));
    EXPECT_EQ(TableSnapshot::Of(restored), before);
}

// Init alone deals no cards. Build then gives data that fails its own check, and Save leaves the
// store without a stacks entry, so Load finds nothing instead of an empty table.
TEST_F(RoundTripTest, AnUndealtTableIsNoSavedGame) {
    Klondike game;
    game.Init();
    const GameSaveData data = GameSaveHelper::Build(game, GameMode::Winnable, now, 0, DrawMode::One);
    EXPECT_FALSE(data.IsValid());
    GameSaveHelper::Save(game, GameMode::Winnable, now, 0, DrawMode::One);
    EXPECT_FALSE(Prefs().HasKey(PrefsKey::GameSave_Stacks));
    EXPECT_FALSE(GameSaveHelper::Load());
}

}  // namespace
}  // namespace brimlow
