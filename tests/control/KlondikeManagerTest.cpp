// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "data/DailyCalendar.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/QXPrefs.h"
#include "sdk/core/RemoteConfigProvider.h"
#include "control/GameStart.h"
#include "control/HintCards.h"
#include "data/AnalyticsKey.h"
#include "data/DataGameOpts.h"
#include "data/GameSaveHelper.h"
#include "data/I18NManager.h"
#include "data/PlayerManager.h"
#include "data/PrefsKey.h"
#include "data/ThemeManager.h"
#include "data/UDGameScore.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "game/MsgType.h"

namespace {

using brimlow::GameMode;
using brimlow::GameStart;
using brimlow::GameState;
using brimlow::Klondike;
using brimlow::MsgType;
using brimlow::PlayerManager;

// Card ids: clubs 0-12, hearts 13-25, spades 26-38, diamonds 39-51 (ace first).
constexpr int SPADE = 26;
// HEART + n is the heart of rank n + 1, so HEART + 1 = 14 is the two.
constexpr int HEART = 13;

// Most tests here post a message, let the table come to rest with Settle() and then compare piles,
// state and counters with values read beforehand. Piles() is the usual proof that a table was kept
// or restored.
class KlondikeManagerTest : public controltest::ControlTest {
protected:
    // The date comes from the test clock `now`, which tests move forward by hand, so a start made
    // earlier keeps the older time.
    GameStart Start(GameMode mode, bool draw3) {
        GameStart start;
        start.mode = mode;
        start.isDraw3 = draw3;
        start.dateTime = now;
        return start;
    }

    // The ASSERT only leaves this helper: if the table doesn't settle, the failure is recorded but
    // the calling test runs on.
    void NewGame(GameMode mode, bool draw3) {
        Post(MsgType::Game_NewGame, Start(mode, draw3));
        ASSERT_TRUE(Settle());
    }

    // One finished move: a press on the stock.
    void PressStock() {
        game->PressStock();
        ASSERT_TRUE(Settle());
    }

    // The waste is spread over several stacks with consecutive ids, so its size is the sum of them
    // all.
    int WasteCount() const {
        int n = 0;
        for (int id = Klondike::WASTE_NEWEST; id <= Klondike::WASTE_OLDEST; ++id)
            n += game->GetStack(id)->Count();
        return n;
    }

    // Every card home but the spades above `lastHome`, which lie face up on pile 0, king at the bottom.
    void AlmostWon(int lastHome) {
        std::vector<int> tableau;
        // Counting down puts the king in first and leaves the lowest spade on top, where it can go
        // home next. For lastHome = SPADE + 9 = 35 the pile is 38, 37, 36.
        for (int id = SPADE + 12; id > lastHome; --id) tableau.push_back(id);
        Arrange({{0, tableau},
                 {7, Range(0, 12)},
                 {8, Range(13, 25)},
                 {9, Range(SPADE, lastHome)},
                 {10, Range(39, 51)}},
                Range(0, 51));
    }

    PlayerManager& Player() { return *PlayerManager::Instance(); }
};

// Nothing is posted before the first checks: they look at what the launch itself has dealt.
TEST_F(KlondikeManagerTest, FirstLaunchDealsAWinnableDrawOneGameAndSavesIt) {
    EXPECT_EQ(manager->GetGameState(), GameState::Started);
    EXPECT_EQ(manager->GetGameStart().mode, GameMode::Winnable);
    EXPECT_FALSE(game->IsDraw3());
    EXPECT_EQ(manager->LevelCode(), PREPARED_ID);
    EXPECT_EQ(manager->GetDrawMode(), brimlow::DrawMode::One);
    EXPECT_EQ(game->GetRandomCardIds(), deals.deal->cardIds);
    EXPECT_EQ(Player().PlayTime(), 1);
    EXPECT_EQ(ads.inits, 1);
    ASSERT_EQ(analytics.Count(brimlow::AnalyticsKey::Level_Start), 1);
    EXPECT_EQ(analytics.params.front().at("mode"), "Winnable_draw1");
    EXPECT_EQ(analytics.params.front().at("code"), std::to_string(PREPARED_ID));
    EXPECT_EQ(screens.dailyTips, 0);

    // Saved at once: a launch after a kill finds the same table without any touch.
    const auto piles = Piles();
    Relaunch();
    EXPECT_EQ(manager->GetGameState(), GameState::Started);
    EXPECT_EQ(Piles(), piles);
    EXPECT_EQ(manager->LevelCode(), PREPARED_ID);
    // Still one game played and one request to the source, so the table was restored and not dealt
    // a second time.
    EXPECT_EQ(Player().PlayTime(), 1);
    EXPECT_EQ(deals.nextCalls, 1);
}

TEST_F(KlondikeManagerTest, ALaterLaunchWithoutASavedGameLeavesTheTableEmpty) {
    PressStock();
    AlmostWon(SPADE + 11);
    // The king is the last card missing, so this drop wins the game.
    ASSERT_TRUE(game->DropCard(*game->GetCard(SPADE + 12), *game->GetStack(9)));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(manager->GetGameState(), GameState::GameComplete);
    Relaunch();
    // A won game isn't brought back, and unlike the very first launch this one deals nothing in
    // its place: the source still counts one request.
    EXPECT_EQ(manager->GetGameState(), GameState::UnStarted);
    EXPECT_EQ(deals.nextCalls, 1);
    for (const auto& pile : Piles()) EXPECT_TRUE(pile.empty());
    // A returning player on a new day is offered the daily challenge once that day.
    EXPECT_EQ(screens.dailyTips, 1);
    Relaunch();
    EXPECT_EQ(screens.dailyTips, 1);
    // One day in seconds moves the clock to the next date, which makes the tip due again. The
    // relaunch just before, on the same date, added none.
    now += 86400;
    Relaunch();
    EXPECT_EQ(screens.dailyTips, 2);
}

TEST_F(KlondikeManagerTest, ANewDealOrAReplayIsStoredAtOnceSoAKillBeforeThePauseKeepsIt) {
    const std::vector<int> order = controltest::ShuffledIds(8);
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay);
        // A game in play, saved by a pause: the record a kill would otherwise bring back.
        PressStock();
        engine->Pause(true);
        engine->Pause(false);
        if (replay) {
            Post(MsgType::Game_ReplaceGame);
            ASSERT_TRUE(Settle());
        } else {
            ASSERT_TRUE(manager->NewGameWithOrder(Start(GameMode::Random, false), order));
            ASSERT_TRUE(Settle());
        }
        // No pause follows this deal, so only a save made by the deal itself can bring this table
        // back after the relaunch.
        const auto dealt = Piles();
        const auto dealtOrder = game->GetRandomCardIds();
        Relaunch();
        EXPECT_EQ(manager->GetGameState(), GameState::Started);
        EXPECT_EQ(Piles(), dealt);
        EXPECT_EQ(game->GetRandomCardIds(), dealtOrder);
        // The record from the pause held one move. Zero steps and an empty history show that it
        // was replaced as a whole, not just its piles.
        EXPECT_EQ(game->GetGameScore().Step(), 0);
        EXPECT_EQ(game->GetRecordList().Count(), 0);
    }
}

TEST_F(KlondikeManagerTest, ADamagedSavedGameDealsANewGameInItsDrawModeAndReplacesTheRecord) {
    using brimlow::PrefsKey;
    // `draw3` is the draw mode expected after the relaunch. The damaged game is always a
    // draw-three one, so the new deal keeps that mode while it can be read and falls back to draw
    // one in the last case.
    struct Case {
        const char* what;
        const char* key;
        const char* text;
        bool draw3;
    } cases[] = {
        {"unreadable card lists", PrefsKey::GameSave_Stacks, "[[12,3],[", true},
        {"a table that places a card twice", PrefsKey::GameSave_Stacks, "[[0,0]]", true},
        {"no readable draw count either", PrefsKey::GameSave_Difficult, "three", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame(GameMode::Winnable, true);
        PressStock();
        engine->Pause(true);
        // This case breaks the card state as well as the draw count. Going through string_view
        // compares the text of the keys, not their pointers.
        if (c.key == std::string_view(PrefsKey::GameSave_Difficult))
            QX::QXPrefs::SetString(PrefsKey::GameSave_CardState, "not a list");
        QX::QXPrefs::SaveString(c.key, c.text);
        const int playTime = Player().PlayTime();
        Relaunch();

        EXPECT_EQ(manager->GetGameState(), GameState::Started);
        EXPECT_EQ(manager->GetGameStart().mode, GameMode::Winnable);
        EXPECT_EQ(game->IsDraw3(), c.draw3);
        EXPECT_EQ(manager->LevelCode(), PREPARED_ID);
        // The replacement counts as a new game, whereas a plain restore leaves the play count as
        // it was.
        EXPECT_EQ(Player().PlayTime(), playTime + 1);
        size_t placed = 0;
        for (const auto& pile : Piles()) placed += pile.size();
        EXPECT_EQ(placed, 52u);
        // The damaged record is gone: the next launch restores this deal.
        const auto piles = Piles();
        // Nothing is played or paused in between, so this also shows that the replacement deal was
        // saved when it was made.
        Relaunch();
        EXPECT_EQ(manager->GetGameState(), GameState::Started);
        EXPECT_EQ(Piles(), piles);
    }
}

TEST_F(KlondikeManagerTest, PausingDuringTheDealSavesTheGameAsStarted) {
    PressStock();
    Post(MsgType::Game_NewGame, Start(GameMode::Winnable, true));
    // Three frames are too few for the deal to end, which the next check confirms, so the pause
    // falls in the middle of it.
    engine->StepFrames(3);
    ASSERT_TRUE(manager->IsAutoPlay());
    engine->Pause(true);
    // Read while the deal is still running: the relaunch must show this same table, as a game that
    // has begun.
    const auto piles = Piles();
    Relaunch();
    EXPECT_EQ(manager->GetGameState(), GameState::Started);
    EXPECT_EQ(Piles(), piles);
    EXPECT_TRUE(game->IsDraw3());
}

TEST_F(KlondikeManagerTest, ARestoredDrawThreeGameKeepsItsClockStoppedUntilTheFirstMove) {
    NewGame(GameMode::Winnable, true);
    PressStock();
    // The extra 0.2 s makes sure that five whole seconds have been counted, so there is a stored
    // time to compare with.
    engine->RunFor(5.2);
    const int stored = game->GetGameScore().Time();
    ASSERT_GE(stored, 5);
    engine->Pause(true);
    const auto piles = Piles();
    Relaunch();

    EXPECT_TRUE(game->IsDraw3());
    // Playing and not Started, because a move had been made before the pause.
    EXPECT_EQ(manager->GetGameState(), GameState::Playing);
    EXPECT_EQ(Piles(), piles);
    // Ten seconds without a move must add nothing to the restored time, and the hint timer stands
    // still too.
    engine->RunFor(10);
    EXPECT_EQ(game->GetGameScore().Time(), stored);
    EXPECT_FALSE(manager->HintTimer().Running());

    const int waste = WasteCount();
    PressStock();
    // Three cards for one press shows that the draw mode was restored in the play itself, not just
    // in the flag.
    EXPECT_EQ(WasteCount(), waste + 3);
    engine->RunFor(3.1);
    EXPECT_GE(game->GetGameScore().Time(), stored + 3);
}

TEST_F(KlondikeManagerTest, TheAutomaticHintFiresEveryFifteenGameSecondsWithoutATouch) {
    PressStock();
    ASSERT_TRUE(manager->HintTimer().HintArmed());
    // Measured from the settled move, the checks fall at 14.5 s (no hint) and 15.5 s (hint), then
    // at 28.5 s (none) and 30 s (hint). The countdown goes on while a hint is shown: 15 s from the
    // end of the first hint would be later than 30 s.
    engine->RunFor(14.5);
    EXPECT_FALSE(manager->IsHint());
    engine->RunFor(1.0);
    EXPECT_TRUE(manager->IsHint());
    brimlow::HintCards* first = manager->CurrentHint();
    ASSERT_NE(first, nullptr);
    // A hint ends by itself (a card hint after 1.3 s, a stock hint after its pulse).
    engine->RunFor(2.0);
    EXPECT_FALSE(manager->IsHint());
    engine->RunFor(11.0);
    EXPECT_FALSE(manager->IsHint());
    engine->RunFor(1.5);
    EXPECT_TRUE(manager->IsHint());

    // A touch resets the countdown.
    engine->RunFor(2.0);
    // The hint is opened by hand first, so that the forced stop has one to end.
    Post(MsgType::Game_Hint);
    Post(MsgType::UI_ForceStopHint);
    // A forced stop does more than hide the hint: it disarms the timer and puts the countdown back
    // to the full 15 s.
    EXPECT_FALSE(manager->HintTimer().HintArmed());
    EXPECT_FLOAT_EQ(manager->HintTimer().HintCountdown(), 15);
}

TEST_F(KlondikeManagerTest, ANewGameDuringTheDealAnimationIsIgnored) {
    Post(MsgType::Game_NewGame, Start(GameMode::Random, false));
    engine->StepFrames(3);
    ASSERT_TRUE(manager->IsAutoPlay());
    const auto order = game->GetRandomCardIds();
    const int playTime = Player().PlayTime();
    // Mode and draw count both differ from the running deal, so any trace of this request would
    // show in the checks below. Settling first also proves that it was dropped and not kept for
    // later.
    Post(MsgType::Game_NewGame, Start(GameMode::Winnable, true));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Player().PlayTime(), playTime);
    EXPECT_EQ(game->GetRandomCardIds(), order);
    EXPECT_FALSE(game->IsDraw3());
    EXPECT_EQ(manager->GetDrawMode(), brimlow::DrawMode::One);
}

TEST_F(KlondikeManagerTest, ALeftHandReLayoutDuringTheDealKeepsTheDealsGate) {
    Post(MsgType::Game_NewGame, Start(GameMode::Random, false));
    engine->StepFrames(3);
    ASSERT_TRUE(manager->IsAutoPlay());
    // If the re-layout cleared the auto-play flag on its way out, the table would take requests
    // while cards are still being dealt.
    Post(MsgType::Game_LeftHandLayout);
    EXPECT_TRUE(manager->IsAutoPlay());
    ASSERT_TRUE(Settle());
    // Outside a deal the re-layout hands the table straight back.
    Post(MsgType::Game_LeftHandLayout);
    EXPECT_FALSE(manager->IsAutoPlay());
}

TEST_F(KlondikeManagerTest, GivingUpAPlayingGameCountsALossAndAStartedOneNothing) {
    struct Case {
        bool move;
        int lost;
    } cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        // The second case gives up the game that the first one dealt, so the totals run on and
        // only their differences can be checked.
        const auto before = Player().GetStatisticsData().Get(brimlow::DrawMode::One);
        if (c.move) PressStock();
        NewGame(GameMode::Winnable, false);
        const auto after = Player().GetStatisticsData().Get(brimlow::DrawMode::One);
        // A loss shows as one more game played with the number of wins unchanged.
        EXPECT_EQ(after.gamePlayed - before.gamePlayed, c.lost);
        EXPECT_EQ(after.gameWin, before.gameWin);
        EXPECT_EQ(manager->GetGameState(), GameState::Started);
    }
}

TEST_F(KlondikeManagerTest, DealChoiceFollowsTheModeAndTheWinningDealRule) {
    struct Case {
        GameMode mode;
        bool draw3;
        bool prepared;
        int levelCode;
    } cases[] = {
        {GameMode::Winnable, true, true, PREPARED_ID},
        {GameMode::Daily, false, true, PREPARED_ID},
        {GameMode::Random, false, false, brimlow::KlondikeManager::RANDOM_LEVEL_CODE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The reset isn't undone for later cases, so a case without a prepared deal has to come
        // after those that need one.
        if (!c.prepared) deals.deal.reset();
        NewGame(c.mode, c.draw3);
        EXPECT_EQ(manager->LevelCode(), c.levelCode);
        // Holds for the shuffled case too: the source is asked for a deal of the right draw mode
        // before the game falls back to a shuffle.
        EXPECT_EQ(deals.lastDraw, brimlow::DrawModeOf(c.draw3));
        EXPECT_EQ(game->IsDraw3(), c.draw3);
        if (c.prepared) {
            EXPECT_EQ(game->GetRandomCardIds(), deals.deal->cardIds);
        }
    }
    EXPECT_EQ(deals.dailyCalls, 1);
}

TEST_F(KlondikeManagerTest, ARandomGameOutsideTheWinningRateReshufflesItsPreparedDeal) {
    brimlow::DataGameOpts& opts = *brimlow::DataGameOpts::Instance();
    // The test counts on these two settings to put a Random game outside the winning rate every
    // time, so that its result doesn't hang on a roll.
    opts.randomAfterPlay = 0;
    opts.winningDealRate = -1;
    NewGame(GameMode::Random, false);
    EXPECT_EQ(manager->LevelCode(), brimlow::KlondikeManager::RANDOM_LEVEL_CODE);
    // The source did have a deal, so a different order means that it was reshuffled.
    EXPECT_NE(game->GetRandomCardIds(), deals.deal->cardIds);
    // A Winnable game never reshuffles.
    NewGame(GameMode::Winnable, false);
    EXPECT_EQ(manager->LevelCode(), PREPARED_ID);
}

// Ready at once with one game_opts text.
class GameOptsProvider : public QX::RemoteConfigProvider {
public:
    bool Ready() override { return true; }
    std::string GetValue(std::string_view key) override {
        return key == "game_opts" ? "winning_deal=33" : "";
    }
    // Passes on whatever mode AdConfig is set to, so the provider agrees with it without naming
    // one.
    QX::RemoteMode GetMode() const override { return QX::AdConfig::remoteConfigMode; }
};

TEST_F(KlondikeManagerTest, TheGameOptionsAreTakenWhenTheAdConfigurationBecomesReady) {
    // Without this check the test could pass on options that were ready from the start.
    ASSERT_FALSE(brimlow::DataGameOpts::Instance()->ready);
    std::vector<std::unique_ptr<QX::RemoteConfigProvider>> remotes;
    // A unique_ptr can't be copied, so the list is filled by push_back and moved into Init instead
    // of being written in braces.
    remotes.push_back(std::make_unique<GameOptsProvider>());
    QX::AdConfig::Instance()->Init(std::move(remotes));
    engine->StepFrames(2);
    EXPECT_TRUE(brimlow::DataGameOpts::Instance()->ready);
    EXPECT_EQ(brimlow::DataGameOpts::Instance()->winningDealRate, 33);
}

TEST_F(KlondikeManagerTest, AGivenDealOrderMustBeTheWholeDeck) {
    const auto piles = Piles();
    // Three ways to miss the full deck: 51 ids without card 51, 52 ids where 4 stands twice and 3
    // is gone, and 52 ids where 52, one past the last card, takes the place of 0.
    std::vector<int> shortOrder = Range(0, 50);
    std::vector<int> twice = Range(0, 51);
    twice[3] = 4;
    std::vector<int> outside = Range(0, 51);
    outside[0] = 52;
    for (const auto& order : {shortOrder, twice, outside})
        EXPECT_FALSE(manager->NewGameWithOrder(Start(GameMode::Random, false), order));
    // A refused order must be turned down before anything changes: the table stays and no game is
    // counted.
    EXPECT_EQ(Piles(), piles);
    EXPECT_EQ(Player().PlayTime(), 1);

    const std::vector<int> order = controltest::ShuffledIds(8);
    ASSERT_TRUE(manager->NewGameWithOrder(Start(GameMode::Winnable, true), order));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game->GetRandomCardIds(), order);
    // A given order isn't a prepared deal, so the Winnable request is booked as Random with the
    // random level code. The draw mode asked for is kept.
    EXPECT_EQ(manager->GetGameStart().mode, GameMode::Random);
    EXPECT_EQ(manager->LevelCode(), brimlow::KlondikeManager::RANDOM_LEVEL_CODE);
    EXPECT_TRUE(game->IsDraw3());
}

TEST_F(KlondikeManagerTest, APreparedDealThatDoesNotListEveryCardIsShuffledInstead) {
    // The list is now one id short, while the level code stays, so a chooser that trusted the code
    // alone would report a prepared deal.
    deals.deal->cardIds.pop_back();
    NewGame(GameMode::Winnable, false);
    EXPECT_EQ(manager->LevelCode(), brimlow::KlondikeManager::RANDOM_LEVEL_CODE);
    // Sorting takes the order out of the comparison: what matters is that ids 0 to 51 each turn up
    // once.
    auto ids = game->GetRandomCardIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, Range(0, 51));
}

TEST_F(KlondikeManagerTest, ReplayKeepsADailyDateAndDealsTheSameOrder) {
    const int interstitials = ads.interstitials;
    NewGame(GameMode::Daily, false);
    const auto order = game->GetRandomCardIds();
    const std::time_t day = manager->GetGameStart().dateTime;
    PressStock();
    // An hour later, a replay that took the current time would fail the date check below.
    now += 3600;
    const int playTime = Player().PlayTime();
    Post(MsgType::Game_ReplaceGame);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game->GetRandomCardIds(), order);
    EXPECT_EQ(manager->GetGameStart().dateTime, day);
    EXPECT_EQ(manager->GetGameState(), GameState::Started);
    EXPECT_EQ(game->GetRecordList().Count(), 0);
    // A replay doesn't count as another game played.
    EXPECT_EQ(Player().PlayTime(), playTime);
    // One for the new game and one for the replay.
    EXPECT_EQ(ads.interstitials, interstitials + 2);

    NewGame(GameMode::Winnable, false);
    now += 60;
    Post(MsgType::Game_ReplaceGame);
    ASSERT_TRUE(Settle());
    // Outside Daily mode the date is not kept: the replay takes the time at which it was asked
    // for.
    EXPECT_EQ(manager->GetGameStart().dateTime, now);
}

TEST_F(KlondikeManagerTest, ADailyGameOfADayThatCannotBePlayedIsRefusedAndChangesNothing) {
    // With a move made, giving up this game would count as a loss. A refusal that came too late
    // would show in the number of games played.
    PressStock();
    const auto piles = Piles();
    const int playTime = Player().PlayTime();
    const auto played = Player().GetStatisticsData().Get(brimlow::DrawMode::One).gamePlayed;
    // Today is 2024-07-05: the 6th is not out yet and May is too old.
    for (const brimlow::LocalDate day : {brimlow::LocalDate{2024, 7, 6}, brimlow::LocalDate{2024, 5, 31}}) {
        GameStart start = Start(GameMode::Daily, false);
        start.dateTime = brimlow::DailyCalendar::Noon(day);
        // Asked twice, by direct call for the return value and by message, since neither way may
        // touch the running game.
        EXPECT_FALSE(manager->NewGame(start)) << brimlow::DailyCalendar::IsoText(day);
        Post(MsgType::Game_NewGame, start);
        ASSERT_TRUE(Settle());
    }
    EXPECT_EQ(Piles(), piles);
    EXPECT_EQ(Player().PlayTime(), playTime);
    EXPECT_EQ(Player().GetStatisticsData().Get(brimlow::DrawMode::One).gamePlayed, played);
    // The day is checked before the source is asked, so a refused date costs no request.
    EXPECT_EQ(deals.dailyCalls, 0);
    EXPECT_EQ(manager->GetGameState(), GameState::Playing);
    // The first of June and today are played.
    for (const brimlow::LocalDate day : {brimlow::LocalDate{2024, 6, 1}, brimlow::LocalDate{2024, 7, 5}}) {
        GameStart start = Start(GameMode::Daily, false);
        start.dateTime = brimlow::DailyCalendar::Noon(day);
        EXPECT_TRUE(manager->NewGame(start));
        ASSERT_TRUE(Settle());
    }
    // One request for each of the two days that were accepted.
    EXPECT_EQ(deals.dailyCalls, 2);
}

TEST_F(KlondikeManagerTest, AWinRewardsBooksAndShowsTheResultOnce) {
    PressStock();
    // Stars and coins are read before the win, as the reward is checked against them.
    const int stars = Player().Star();
    const int coins = Player().Coin();
    AlmostWon(SPADE + 11);
    // 125 s is two minutes and five seconds, so the log line and the report below both say 5.
    game->GetGameScore().SetTime(125);
    std::vector<std::string> lines;
    // The sink gets only a view of each line, so it stores a copy of the text.
    engine::Log::SetSink([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    engine::Log::SetEnabled(true);
    ASSERT_TRUE(game->DropCard(*game->GetCard(SPADE + 12), *game->GetStack(9)));
    ASSERT_TRUE(Settle());
    engine::Log::SetEnabled(false);
    // The sink holds a reference to the local `lines` and must be gone before the test returns.
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "level complete time:5,mode:Winnable_draw1"), 1);
    EXPECT_EQ(manager->GetGameState(), GameState::GameComplete);
    ASSERT_EQ(PostedCount(MsgType::UI_ShowGameComplete), 1);
    // The report keeps the seconds within the minute.
    EXPECT_EQ(analytics.Count(brimlow::AnalyticsKey::Level_Complete), 1);
    // The list holds the parameters of other events as well, so the win is found by its "time"
    // entry.
    const auto complete = std::find_if(analytics.params.begin(), analytics.params.end(),
                                       [](const auto& p) { return p.count("time") == 1; });
    ASSERT_NE(complete, analytics.params.end());
    EXPECT_EQ(complete->at("time"), "5");
    EXPECT_EQ(complete->at("mode"), "Winnable_draw1");
    // The cast throws if the message carries another type. The reference points into the posted
    // message itself, without a copy.
    const auto& record =
        std::any_cast<const brimlow::UDGameScore&>(LastPosted(MsgType::UI_ShowGameComplete)->data);
    EXPECT_TRUE(record.IsNewRecord);
    EXPECT_EQ(record.Score, game->GetGameScore().Score());
    // Despite their names, these two already include the reward for this win: one star and five
    // coins.
    EXPECT_EQ(record.OldStar, stars + 1);
    EXPECT_EQ(record.OldCoin, coins + 5);
    EXPECT_EQ(record.WinProgress, 1);
    EXPECT_EQ(Player().GetStatisticsData().GetWin(brimlow::DrawMode::One), 1);
    EXPECT_EQ(Player().GetStatisticsData().GetBestScore(brimlow::DrawMode::One), record.Score);
    EXPECT_FALSE(manager->HintTimer().Running());
}

TEST_F(KlondikeManagerTest, AWonGameTakesNoMorePlayUntilTheNextDeal) {
    PressStock();
    AlmostWon(SPADE + 11);
    ASSERT_TRUE(game->DropCard(*game->GetCard(SPADE + 12), *game->GetStack(9)));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(manager->GetGameState(), GameState::GameComplete);
    const auto piles = Piles();
    const int stars = Player().Star();
    const int charges = Player().MagicCount();
    // These counts are the baseline for silence: on a won table a hint must not announce that no
    // moves are left, and the wand must not show a message.
    const int noMoreMoves = PostedCount(MsgType::Game_NoMoreMove);
    const int toasts = PostedCount(MsgType::UI_ShowToast);

    Post(MsgType::Game_Undo);
    ASSERT_TRUE(Settle());
    // The king could go down to an empty pile and home again, winning the game twice.
    brimlow::Card& king = *game->GetCard(SPADE + 12);
    EXPECT_FALSE(game->DropCard(king, *game->GetStack(1)));
    EXPECT_FALSE(game->TapCard(king));
    // Zero means that the press did nothing. The same call at the end of the test must return
    // something else.
    EXPECT_EQ(game->PressStock(), 0);
    ASSERT_TRUE(Settle());
    Post(MsgType::Game_Hint);
    // `false` asks for a use that costs a charge, so the charge count below would show whether it
    // went through.
    Post(MsgType::Game_MagicUse, false);
    ASSERT_TRUE(Settle());

    EXPECT_EQ(Piles(), piles);
    EXPECT_EQ(manager->GetGameState(), GameState::GameComplete);
    EXPECT_FALSE(manager->IsHint());
    EXPECT_EQ(PostedCount(MsgType::Game_NoMoreMove), noMoreMoves);
    EXPECT_EQ(PostedCount(MsgType::UI_ShowToast), toasts);
    EXPECT_EQ(Player().MagicCount(), charges);
    EXPECT_EQ(Player().Star(), stars);
    EXPECT_EQ(PostedCount(MsgType::UI_ShowGameComplete), 1);

    // The next deal books no loss for the won game, and plays again.
    const auto before = Player().GetStatisticsData().Get(brimlow::DrawMode::One);
    NewGame(GameMode::Winnable, false);
    EXPECT_EQ(Player().GetStatisticsData().Get(brimlow::DrawMode::One).gamePlayed, before.gamePlayed);
    EXPECT_NE(game->PressStock(), 0);
}

TEST_F(KlondikeManagerTest, TheFifthWinGivesATheme_OrFiveStarsWhenOneWasWonToday) {
    for (bool wonToday : {false, true}) {
        SCOPED_TRACE(wonToday);
        Relaunch();
        NewGame(GameMode::Winnable, false);
        PressStock();
        while (Player().WinProgress() != 4) Player().AddWinProgress();
        // Progress stands at 4, so the coming win is the fifth. The theme is read now because,
        // once the win has unlocked it, the next one in line is another.
        const auto theme = brimlow::ThemeManager::Instance()->GetNextDealUnlockThemeId();
        ASSERT_TRUE(theme.has_value());
        // Marks a theme as already won today, which turns the reward into stars.
        if (wonToday) Player().GetUserTheme().UpdateGetThemeDate();
        const int stars = Player().Star();
        AlmostWon(SPADE + 11);
        ASSERT_TRUE(game->DropCard(*game->GetCard(SPADE + 12), *game->GetStack(9)));
        ASSERT_TRUE(Settle());
        const auto& record =
            std::any_cast<const brimlow::UDGameScore&>(LastPosted(MsgType::UI_ShowGameComplete)->data);
        // The record shows the full bar for the result screen, while the player's own progress is
        // already back at 0.
        EXPECT_EQ(record.WinProgress, PlayerManager::WinProgressMax);
        EXPECT_EQ(Player().WinProgress(), 0);
        if (wonToday) {
            EXPECT_EQ(record.getStarReward, 5);
            EXPECT_TRUE(record.getThemeReward.empty());
            // One star for the win itself and five in place of the theme.
            EXPECT_EQ(Player().Star(), stars + 6);
            EXPECT_FALSE(Player().GetUserTheme().ContainTheme(*theme));
        } else {
            EXPECT_EQ(record.getThemeReward, *theme);
            EXPECT_EQ(record.getStarReward, 0);
            EXPECT_EQ(Player().Star(), stars + 1);
            EXPECT_TRUE(Player().GetUserTheme().ContainTheme(*theme));
        }
    }
}

TEST_F(KlondikeManagerTest, AutoCompleteRunsOnlyWhenOfferedAndOnlyOnce) {
    PressStock();
    const auto piles = Piles();
    // No auto-complete is on offer yet, so the request must leave the table alone.
    Post(MsgType::Game_StartComplete);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Piles(), piles);

    AlmostWon(SPADE + 9);
    // Arrange only lays out the cards. The end of a move is what makes the manager look at the
    // table and offer the auto-complete.
    game->MoveCardFinished();
    ASSERT_TRUE(manager->CanAutoComplete());
    const int score = game->GetGameScore().Score();
    Post(MsgType::Game_StartComplete);
    // The offer is taken back at once and not when the run ends, so the second request finds
    // nothing to start.
    EXPECT_FALSE(manager->CanAutoComplete());
    Post(MsgType::Game_StartComplete);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(manager->GetGameState(), GameState::GameComplete);
    EXPECT_EQ(PostedCount(MsgType::UI_ShowGameComplete), 1);
    // Three cards up at 5 points each, plus the end bonus.
    EXPECT_GE(game->GetGameScore().Score(), score + 15);
    EXPECT_EQ(game->GetRecordList().Count(), 0);
}

TEST_F(KlondikeManagerTest, RequestsWhileTheAutoCompleteHandsBackWaitUntilTheWinIsBooked) {
    const std::pair<std::string_view, std::any> requests[] = {
        {MsgType::Game_NewGame, Start(GameMode::Winnable, false)},
        {MsgType::Game_ReplaceGame, {}},
        {MsgType::Game_Undo, {}},
    };
    for (const auto& [name, data] : requests) {
        SCOPED_TRACE(name);
        NewGame(GameMode::Winnable, false);
        PressStock();
        // Pile 0 holds the spades from nine to king. The drop below sends the nine home and leaves
        // four cards for the auto-complete.
        AlmostWon(SPADE + 7);
        // One recorded move, which an undo could take back.
        ASSERT_TRUE(game->DropCard(*game->GetCard(SPADE + 8), *game->GetStack(9)));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(manager->CanAutoComplete());
        // Wins and results add up over the three requests, so each pass compares with its own
        // starting values.
        const int wins = Player().GetStatisticsData().GetWin(brimlow::DrawMode::One);
        const int shown = PostedCount(MsgType::UI_ShowGameComplete);
        Post(MsgType::Game_StartComplete);
        // Up to the last pause before the finishing move: every card is home.
        for (int frame = 0; frame < 600 && !(game->WinTest() && !game->IsCardMoving()); ++frame)
            engine->StepFrames(1);
        engine->StepFrames(1);
        // Both checks must hold, or the request would miss the gap between the last card's arrival
        // and the booking of the win. The loop above stops after 600 frames, so a stuck run fails
        // here instead of hanging.
        ASSERT_TRUE(game->WinTest());
        ASSERT_TRUE(manager->IsAutoCompleting());
        Post(name, data);
        ASSERT_TRUE(Settle());
        // Whatever was asked, the win stands and is booked once. Full foundations show that no
        // undo took a card back and no new deal replaced the table.
        EXPECT_EQ(manager->GetGameState(), GameState::GameComplete);
        EXPECT_EQ(PostedCount(MsgType::UI_ShowGameComplete), shown + 1);
        EXPECT_EQ(Player().GetStatisticsData().GetWin(brimlow::DrawMode::One), wins + 1);
        for (int f = Klondike::FOUNDATION_FIRST; f <= Klondike::FOUNDATION_LAST; ++f)
            EXPECT_EQ(game->GetStack(f)->Count(), 13);
    }
}

TEST_F(KlondikeManagerTest, AutoCompleteStopsOnATableThatCannotFinish) {
    PressStock();
    // Hearts wait for the two under the queen of spades; spades for the jack under the three.
    const int twoHearts = HEART + 1, threeHearts = HEART + 2;
    // The wait is a circle: the two of hearts needs the queen gone, the queen needs the jack home,
    // the jack needs the three gone, and the three needs the two home.
    const int jackSpades = SPADE + 10, queenSpades = SPADE + 11, kingSpades = SPADE + 12;
    // The stock takes the hearts from four to king and the king of spades, none of which can go
    // home before the circle is broken.
    std::vector<int> stock = Range(HEART + 3, HEART + 12);
    stock.push_back(kingSpades);
    Arrange({{0, {twoHearts, queenSpades}},
             {1, {jackSpades, threeHearts}},
             {7, Range(0, 12)},
             {8, {HEART}},
             {9, Range(SPADE, SPADE + 9)},
             {10, Range(39, 51)},
             {14, stock}},
            [&] {
                // Every card outside the stock lies face up. The offer is made on such a table
                // even though it can't be finished.
                std::vector<int> up = Range(0, 12);
                for (int id : {HEART, twoHearts, threeHearts, jackSpades, queenSpades}) up.push_back(id);
                for (int id = SPADE; id <= SPADE + 9; ++id) up.push_back(id);
                for (int id = 39; id <= 51; ++id) up.push_back(id);
                return up;
            }());
    game->MoveCardFinished();
    ASSERT_TRUE(manager->CanAutoComplete());
    Post(MsgType::Game_StartComplete);
    // The run has to end by itself here: a loop that kept turning the stock would never settle.
    ASSERT_TRUE(Settle(30));
    EXPECT_FALSE(manager->IsAutoCompleting());
    EXPECT_FALSE(game->GetGameScore().IsWin());
    EXPECT_EQ(manager->GetGameState(), GameState::Playing);
    // The stock was played through before the run gave up and handed the game back.
    EXPECT_TRUE(game->GetStack(Klondike::STOCK)->IsEmpty());
}

TEST_F(KlondikeManagerTest, TheMagicWandLiftsTheLowestBuriedCardAndClearsTheHistory) {
    for (bool free : {false, true}) {
        SCOPED_TRACE(free);
        PressStock();
        // From the king of diamonds down to the nine these form one run of falling ranks and
        // alternating colours, lying on the two of spades. The other 45 cards go to the stock.
        const int two = SPADE + 1, king = 51, queen = 11, jack = 49, ten = 9, nine = 47;
        std::vector<int> rest;
        for (int id = 0; id < 52; ++id)
            if (id != SPADE && id != two && id != king && id != queen && id != jack && id != ten &&
                id != nine)
                rest.push_back(id);
        // The two and the king are left out of the second list, so they lie face down, and the two
        // is at the very bottom of pile 5. The ace on stack 9 is what it fits on.
        Arrange({{5, {two, king, queen, jack, ten, nine}}, {9, {SPADE}}, {14, rest}},
                {SPADE, queen, jack, ten, nine});
        // Puts a move into the history, so that finding it empty later proves something.
        game->PressStock();
        ASSERT_TRUE(Settle());
        ASSERT_GT(game->GetRecordList().Count(), 0);
        const int charges = Player().MagicCount();
        const int refreshes = PostedCount(MsgType::UI_MagicRefresh);

        Post(MsgType::Game_MagicUse, free);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(game->GetStack(9)->GetTopCard()->Id, two);
        EXPECT_TRUE(game->GetCard(two)->IsUp);
        // Only the two is taken out: the cards that lay on it stay in the same pile and order.
        EXPECT_EQ(game->GetStack(5)->GetCardIds(), (std::vector<int>{king, queen, jack, ten, nine}));
        // The king is now the lowest card, so its view must have moved down to the pile's own
        // position.
        EXPECT_EQ(views->GetCardView(king)->GetPosition(), views->GetStackView(5)->GetPosition());
        EXPECT_EQ(game->GetRecordList().Count(), 0);
        // A free use spends no charge and so posts no refresh of the charge display.
        EXPECT_EQ(Player().MagicCount(), free ? charges : charges - 1);
        EXPECT_EQ(PostedCount(MsgType::UI_MagicRefresh), free ? refreshes : refreshes + 1);
        const auto piles = Piles();
        // With the history cleared, an undo has nothing to take back and the lifted card stays
        // home.
        Post(MsgType::Game_Undo);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Piles(), piles);
    }
}

TEST_F(KlondikeManagerTest, TheMagicWandFindsNothingWhenEveryTableauCardIsUp) {
    PressStock();
    // The waste's ace would fit a foundation, but only buried cards count while any are up.
    Arrange({{0, {5, 4}}, {11, {SPADE}}, {14, Range(39, 51)}}, {5, 4, SPADE});
    const auto piles = Piles();
    Post(MsgType::Game_MagicUse, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Piles(), piles);
    const engine::Message* toast = LastPosted(MsgType::UI_ShowToast);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(toast->data),
              brimlow::I18NManager::Instance()->Localize("menu.magic_fail"));
    // Asked directly, the search itself comes back empty, so the message doesn't stem from a lack
    // of charges.
    EXPECT_FALSE(manager->FindMagicMove().has_value());
}

TEST_F(KlondikeManagerTest, TheBackKeyGoesToTheScreensFirstAndWaitsDuringTheDeal) {
    int backgrounds = 0;
    engine->GetPlatform().SetSendToBackgroundHook([&backgrounds] { ++backgrounds; });
    // `asked` counts calls to the screens and `sent` counts trips to the background. A free key
    // goes to both, a dialog that takes it stops it at the screens, and during a deal it reaches
    // neither.
    struct Case {
        bool dialogTakesIt;
        bool duringDeal;
        int asked;
        int sent;
    } cases[] = {{false, false, 1, 1}, {true, false, 1, 0}, {false, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialogTakesIt << c.duringDeal);
        screens.takeBack = c.dialogTakesIt;
        screens.backAsked = 0;
        backgrounds = 0;
        if (c.duringDeal) {
            Post(MsgType::Game_NewGame, Start(GameMode::Winnable, false));
            engine->StepFrames(2);
            ASSERT_TRUE(manager->IsAutoPlay());
        }
        engine->GetInput().InjectBack();
        engine->StepFrames(1);
        EXPECT_EQ(screens.backAsked, c.asked);
        EXPECT_EQ(backgrounds, c.sent);
        // In the last case the checks above ran in the middle of the deal. This lets it finish
        // before the test ends.
        ASSERT_TRUE(Settle());
    }
}

TEST_F(KlondikeManagerTest, WithTheStockEmptyAndNoMoveLeftAFinishedMoveReportsNoMoreMoves) {
    PressStock();
    // Two kings alone on the table: no hint, no stock.
    Arrange({{0, {12}}, {1, {25}}}, {12, 25});
    // Two reports are expected from here on: one when a move finishes and one when the player asks
    // for a hint.
    const int before = PostedCount(MsgType::Game_NoMoreMove);
    game->MoveCardFinished();
    EXPECT_EQ(PostedCount(MsgType::Game_NoMoreMove), before + 1);
    Post(MsgType::Game_Hint);
    EXPECT_EQ(PostedCount(MsgType::Game_NoMoreMove), before + 2);
}

}  // namespace
