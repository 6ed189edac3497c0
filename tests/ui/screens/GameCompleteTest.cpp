// SPDX-License-Identifier: MIT
// The result screen: a won prepared deal through the screen to the next game, the sequence's
// beats for each kind of win, the rate prompt before the next game, the daily branch, and the
// star video with its star effect.
#include <gtest/gtest.h>

#include "PromptsFixture.h"
#include "data/Calendar.h"
#include "data/DataClock.h"
#include "data/PlayerManager.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "sdk/ads/RateController.h"
#include "ui/screens/CardsLeave.h"
#include "ui/screens/UIGameComplete.h"
#include "ui/screens/UIThemeNew.h"
#include "ui/screens/UIRate.h"
#include "ui/screens/UIStarGet.h"

namespace screenstest {
namespace {

using brimlow::EventManager;
using brimlow::GameMode;
using brimlow::MsgType;
using brimlow::UDGameScore;
using brimlow::UIGameComplete;

// Full path of the result's main button. It is the same object for a daily win, where its text
// reads "OK".
constexpr const char* NEW_GAME = "Canvas/UIGameComplete/Center/Panel/Column/Content/Buttons/NewGame";

// Feeds made-up scores to the result screen and measures it on the engine's virtual clock. Win
// supplies a plain score that a test then adjusts, and ShowAndTimeTheButton shows it and steps
// frames until the main button can be pressed.
class GameCompleteTest : public PromptsTest {
protected:
    // The screen has to exist already: a test first wins a deal or posts a score.
    UIGameComplete& Screen() { return *screens->uiGameComplete; }

    // Shows the score and returns the virtual seconds until the main button can be pressed.
    // A theme won shows its dialog above the result; the player dismisses it at once.
    double ShowAndTimeTheButton(const UDGameScore& score, double limit = 10) {
        // The message is handled at once, since the loop below already uses the screen it brings
        // up.
        EventManager::PostMessageData(MsgType::UI_ShowGameComplete, score);
        const double start = engine->GetClock().Time();
        themeNewShown = false;
        // The limit ends the loop if the button never gets ready. The result is then about ten
        // seconds and fails the time checks instead of hanging the run.
        while (!Screen().IsNewGameReady() && engine->GetClock().Time() - start < limit) {
            if (screens->uiThemeNew != nullptr && screens->uiThemeNew->GetDialogActiveSelf()) {
                // Noted here because the dialog is closed on the next line and the caller could no
                // longer see it.
                themeNewShown = true;
                screens->Close(screens->uiThemeNew, false);
            }
            engine->StepFrames(1);
        }
        return engine->GetClock().Time() - start;
    }
    // Set again by each call of ShowAndTimeTheButton, so it speaks of the latest result alone.
    bool themeNewShown = false;

    // A missing label reads as an empty text, so the comparison fails instead of the run breaking
    // off.
    std::string Text(engine::Text* label) const { return label != nullptr ? label->text : ""; }

    // A win without reward or record: the bar goes from 1 to 2 of 5. Stars and coins are the
    // amounts held before the win, to which a test's reward is added.
    static UDGameScore Win(GameMode mode = GameMode::Random) {
        UDGameScore s;
        s.Score = 2400;
        s.Step = 90;
        s.Time = "04:10";
        s.Mode = mode;
        s.OldWinProgress = 1;
        s.WinProgress = 2;
        s.OldStar = 11;
        s.OldCoin = 25;
        return s;
    }
};

TEST_F(GameCompleteTest, AWonPreparedDealLeadsThroughTheResultToTheNextGame) {
    WinPreparedDeal();
    const double won = engine->GetClock().Time();
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIGameComplete"}));
    EXPECT_GT(screens->uiGameComplete->cardsLeave->Flying(), 0) << "the won cards leave the table";
    const brimlow::PlayerManager& player = *brimlow::PlayerManager::Instance();
    EXPECT_EQ(Screen().udGameScore.OldStar, player.Star());
    // One win moves the bar forward by a single step.
    EXPECT_EQ(Screen().udGameScore.OldWinProgress + 1, Screen().udGameScore.WinProgress);

    // The back key does not dismiss the result.
    Back();
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIGameComplete"}));
    while (!Screen().IsNewGameReady() && engine->GetClock().Time() - won < 10) engine->StepFrames(1);
    // Counted from the moment the deal was won, so the wait includes the opening of the screen.
    EXPECT_LE(engine->GetClock().Time() - won, 4.0) << "the next game can be started within four seconds";
    Settle();
    EXPECT_EQ(Text(Screen().scoreText), std::to_string(game->GetGameScore().Score()));
    EXPECT_EQ(Text(Screen().progressText), std::to_string(Screen().udGameScore.WinProgress) + "/5");
    // By now the cards seen leaving at the start have all gone.
    EXPECT_EQ(Screen().cardsLeave->Flying(), 0);

    // Dealing the won game may have been counted already, so the next deal is checked as a
    // difference.
    const int deals = Posted("Game_NewGame");
    Tap(NEW_GAME);
    EXPECT_TRUE(Open().empty());
    ASSERT_EQ(Posted("Game_NewGame"), deals + 1);
    EXPECT_EQ(Last<brimlow::GameStart>("Game_NewGame").mode, GameMode::Random) << "the finished game's mode";
    EXPECT_EQ(manager->GetGameState(), brimlow::GameState::Started);
    // The new table takes presses again: a press on the stock draws.
    Settle();
    const int stock = game->GetStack(brimlow::Klondike::STOCK)->Count();
    const engine::Rect r = game->GetStackItem(brimlow::Klondike::STOCK)->ScreenRect();
    const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // Press and release go into separate frames, so the input sees the button held for one frame
    // before it is let go.
    engine->GetInput().InjectPointerDown(centre);
    engine->StepFrames(1);
    engine->GetInput().InjectPointerUp(centre);
    engine->StepFrames(1);
    Settle();
    // Asks just for fewer cards, as the number drawn at once depends on the draw setting.
    EXPECT_LT(game->GetStack(brimlow::Klondike::STOCK)->Count(), stock);
}

TEST_F(GameCompleteTest, ADealStartedElsewhereDismissesTheResult) {
    // The driver deals without the result screen's button, while it opens or once it rests.
    for (bool rested : {false, true}) {
        WinPreparedDeal();
        // The first round deals while the result is still opening, the second after it has come to
        // rest. Both have to end with no dialog open.
        if (rested) Settle();
        ASSERT_EQ(Open(), (std::vector<std::string>{"UIGameComplete"}));
        EventManager::PostMessageData(MsgType::Game_NewGame, brimlow::GameStart{});
        Settle();
        EXPECT_TRUE(Open().empty()) << rested;
    }
}

// Adds up the expected time from the screen's own constants, so a changed beat moves the
// expectation with it. What the test fixes is which beats belong to which kind of win, and the
// upper limit of four seconds.
TEST_F(GameCompleteTest, TheSequenceHasTheBeatsOfEachKindOfWin) {
    struct Case {
        const char* name;
        bool record;
        std::string theme;
        int stars;
        // From the show until the main button is ready (the open animation included).
        double buttonAt;
    };
    // The opening animation of 0.22 seconds plus one frame at 60 per second, about 0.237 seconds.
    const double open = 0.22 + 1.0 / 60;
    // These three beats run for each win. A record adds its wait before them, a reward adds the
    // gift and its hold time.
    const double bar = UIGameComplete::BAR_TIME + UIGameComplete::AFTER_BAR + UIGameComplete::AFTER_STARS;
    const double reward = UIGameComplete::GIFT_IN_WAIT + UIGameComplete::REWARD_HOLD;
    const Case cases[] = {
        {"no reward", false, "", 0, open + bar},
        {"record", true, "", 0, open + UIGameComplete::RECORD_WAIT + bar},
        {"stars", false, "", 5, open + bar + reward},
        {"theme and record", true, "Theme03", 0, open + UIGameComplete::RECORD_WAIT + bar + reward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UDGameScore score = Win();
        score.IsNewRecord = c.record;
        // A reward belongs to a completed bar, so the cases with one go from 4 to 5 and the others
        // from 1 to 2.
        score.OldWinProgress = c.theme.empty() && c.stars == 0 ? 1 : 4;
        score.WinProgress = c.theme.empty() && c.stars == 0 ? 2 : 5;
        score.getThemeReward = c.theme;
        score.getStarReward = c.stars;
        const double at = ShowAndTimeTheButton(score);
        // The tolerance is six frames at 60 per second, as the button is looked at once a frame.
        EXPECT_NEAR(at, c.buttonAt, 0.1);
        EXPECT_LE(at, 4.0);
        Settle();
        const bool rewarded = !c.theme.empty() || c.stars > 0;
        EXPECT_EQ(Screen().rewardTheme->IsActiveSelf(), !c.theme.empty());
        EXPECT_EQ(Screen().rewardStar->IsActiveSelf(), c.stars > 0);
        // A completed bar empties once its reward is paid.
        EXPECT_EQ(Text(Screen().progressText), rewarded ? "0/5" : "2/5");
        // The stars case ends on 11 + 5 = 16; the other cases stay on 11.
        EXPECT_EQ(Text(Screen().starText), std::to_string(score.OldStar + c.stars));
        if (c.stars > 0) {
            EXPECT_EQ(Text(Screen().rewardStarText), "+ 5");
        }
        EXPECT_EQ(Screen().themeData.has_value(), !c.theme.empty());
        // The badge is hidden by a scale of 0, not by switching the object off, so its scale is
        // what tells whether it shows.
        EXPECT_EQ(Screen().recordBadge->Transform().localScale.x, c.record ? 1 : 0);
        EXPECT_EQ(themeNewShown, !c.theme.empty());
        logLines.clear();
        // Takes the result away before the next case posts its own score.
        Screen().Close(false);
    }
}

TEST_F(GameCompleteTest, TheRewardSoundWaitsForThePanelAndTheBarEmptiesAfterIt) {
    UDGameScore score = Win();
    score.OldWinProgress = 4;
    score.WinProgress = 5;
    score.getStarReward = 5;
    EventManager::PostMessageData(MsgType::UI_ShowGameComplete, score);
    // 0.3 seconds covers the opening, then the bar fills. At this point it stands on 5/5 and
    // nothing has been paid yet.
    engine->RunFor(0.3 + UIGameComplete::BAR_TIME);
    EXPECT_EQ(Text(Screen().progressText), "5/5") << "the bar fills first";
    EXPECT_EQ(Posted("UI_PlayerStarChanged"), 0);
    // The gift and its hold time pass, with a tenth of a second to spare. Only then is the bar
    // emptied and the change of stars announced.
    engine->RunFor(UIGameComplete::GIFT_IN_WAIT + UIGameComplete::REWARD_HOLD + 0.1);
    EXPECT_EQ(Text(Screen().progressText), "0/5");
    EXPECT_EQ(Posted("UI_PlayerStarChanged"), 1) << "the bar's counters refresh once the stars are paid";
    // The beats after the bar and the stars are still to run, so the payout alone does not free
    // the button.
    EXPECT_FALSE(Screen().IsNewGameReady());
}

TEST_F(GameCompleteTest, NewGameOpensTheDueRatePromptAndDealsWhenItCloses) {
    WaitForAdConfig();
    // "rate_pop" is 3 in the built-in options: the third consideration offers the prompt.
    QX::RateController& rate = *QX::RateController::Instance();
    // Starts with two considerations already counted, so the press below makes the third.
    rate.saveData = {2, false};
    // Winnable differs from the mode Win uses by default, so finding it in the next start shows
    // that the mode outlived the prompt.
    ShowAndTimeTheButton(Win(GameMode::Winnable));
    Settle();
    const int deals = Posted("Game_NewGame");
    Tap(NEW_GAME);
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIRate"}));
    EXPECT_EQ(Posted("Game_NewGame"), deals) << "the next game waits for the prompt";
    Tap("Canvas/UIRate/Center/Panel/Close");
    ASSERT_EQ(Posted("Game_NewGame"), deals + 1);
    EXPECT_EQ(Last<brimlow::GameStart>("Game_NewGame").mode, GameMode::Winnable);
    // Closing the prompt without a choice settles it as well, which is why the second half of the
    // test is not asked again.
    EXPECT_TRUE(rate.rated());

    // Once rated, the next result leads straight to the next game.
    ShowAndTimeTheButton(Win());
    Settle();
    Tap(NEW_GAME);
    // One deal came from closing the prompt and one from this press.
    EXPECT_EQ(Posted("Game_NewGame"), deals + 2);
    EXPECT_EQ(Open(), std::vector<std::string>{});
}

TEST_F(GameCompleteTest, ADailyWinBooksItsDayOnceAndReturnsToTheCalendar) {
    struct Case {
        int month;         // of 2023
        int solvedBefore;  // days 1..n of the month solved before the win
        int day;
        // Whether this win is the first on its day and so earns a crown.
        bool crown;
        // Index of the medal earned, or -1 for none.
        int medal;
    };
    // Each case has a month to itself, because medals count the won days of one month and earlier
    // cases would add to them. With nine days solved before, the win on 12 January is the tenth
    // and earns index 0.
    const Case cases[] = {
        {1, 9, 12, true, 0},   // the 10th day won
        {3, 19, 25, true, 1},  // the 20th
        {4, 29, 30, true, 2},  // the day that completes a 30-day month
        {5, 3, 2, false, -1},  // a day already won books nothing
        {7, 4, 14, true, -1},  // any other first win: a crown only
    };
    brimlow::DailyData& daily = brimlow::PlayerManager::Instance()->GetDaily();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        // The days solved before carry 100 points against the 2400 of the win, so the score found
        // later tells which of the two was kept.
        for (int d = 1; d <= c.solvedBefore; ++d) daily.SetTodayScore(2023, c.month, d, 100);
        const int crowns = daily.TotalCrown();
        UDGameScore score = Win(GameMode::Daily);
        // Noon of the day, in seconds: midnight plus 12 * 3600.
        score.Date = brimlow::Calendar::Midnight({2023, c.month, c.day}) + 12 * 3600;
        ShowAndTimeTheButton(score);
        Settle();
        const brimlow::UDDaily& shown = Screen().currentUDDaily;
        EXPECT_EQ(shown.showCrownAnim, c.crown);
        EXPECT_EQ(shown.showMedalIndex, c.medal);
        EXPECT_EQ(shown.showMedalAnim, c.medal >= 0);
        EXPECT_EQ(daily.TotalCrown(), crowns + (c.crown ? 1 : 0));
        // For 2 May, already solved, the 100 stays even though 2400 is higher; a repeated win does
        // not replace the score.
        EXPECT_EQ(daily.GetScore(2023, c.month, c.day), c.crown ? 2400 : 100);
        EXPECT_EQ(Text(Screen().newGameText), "OK");

        const int deals = Posted("Game_NewGame");
        Tap(NEW_GAME);
        EXPECT_EQ(Posted("Game_NewGame"), deals) << "a daily game returns to the calendar";
        // The calendar is handed the same findings the result screen made, so it knows which crown
        // and medal to play.
        const auto& back = Last<brimlow::UDDaily>("UI_ShowDaily");
        EXPECT_EQ(back.date, score.Date);
        EXPECT_EQ(back.showCrownAnim, c.crown);
        EXPECT_EQ(back.showMedalIndex, c.medal);
        // Month and day are written without leading zeros: the first case logs "2023-1-12".
        EXPECT_TRUE(Logged("currentUDDaily:2023-" + std::to_string(c.month) + "-" + std::to_string(c.day)));
    }
}

TEST_F(GameCompleteTest, WinningTodaysDailyStopsTodaysTipFromBeingOffered) {
    brimlow::PlayerManager& player = *brimlow::PlayerManager::Instance();
    const brimlow::LocalDate today = brimlow::Calendar::DateOf(brimlow::DataClock::Now());
    // Today must still be open, or the checks after the win would hold without it.
    ASSERT_FALSE(player.GetDaily().Solved(today.year, today.month, today.day));
    UDGameScore score = Win(GameMode::Daily);
    // The win is dated by the same clock that gave today, so it lands on the day checked above.
    score.Date = brimlow::DataClock::Now();
    ShowAndTimeTheButton(score);
    EXPECT_TRUE(player.GetDaily().Solved(today.year, today.month, today.day));
    EXPECT_FALSE(player.CheckShowDailyTip());
}

TEST_F(GameCompleteTest, TheStarVideoPaysOneStarThenTheStarFliesAndAWinnableGameIsDealt) {
    ads.ready = true;
    // A video is available, but the player will not see it through to the end.
    ads.watched = false;
    const int stars = brimlow::PlayerManager::Instance()->Star();
    ShowAndTimeTheButton(Win());
    Settle();
    ASSERT_TRUE(Screen().starRewardVideoBtn->GetObject().IsActiveSelf()) << "offered while a video is ready";
    // Closed early: nothing changes and the result stays.
    Tap("Canvas/UIGameComplete/Center/Panel/Column/Content/Buttons/StarVideo");
    EXPECT_EQ(brimlow::PlayerManager::Instance()->Star(), stars);
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIGameComplete"}));

    ads.watched = true;
    const int deals = Posted("Game_NewGame");
    Tap("Canvas/UIGameComplete/Center/Panel/Column/Content/Buttons/StarVideo");
    // The star is on the account straight after the tap, before its effect has begun; the flight
    // merely shows it.
    EXPECT_EQ(brimlow::PlayerManager::Instance()->Star(), stars + 1);
    engine->StepFrames(2);
    ASSERT_NE(screens->uiStarGet, nullptr);
    // The effect has taken the place of the result, which is no longer among the open dialogs.
    EXPECT_EQ(Open(), (std::vector<std::string>{"EFStarCollect"}));
    EXPECT_TRUE(Posted("UI_ShowBottomState") > 0) << "the bar unfolds to show the counter";
    // The effect cannot be dismissed; it deals the next game itself once the star has landed.
    Back();
    EXPECT_EQ(Open(), (std::vector<std::string>{"EFStarCollect"}));
    // The four phases run one after the other: pop, hold, fly and fade. The extra tenth of a
    // second leads past the end.
    engine->RunFor(UIStarGet::POP_TIME + UIStarGet::HOLD_TIME + UIStarGet::FLY_TIME + UIStarGet::FADE_TIME +
                   0.1);
    Settle();
    EXPECT_EQ(Posted("Game_NewGame"), deals + 1);
    const brimlow::GameStart& next = Last<brimlow::GameStart>("Game_NewGame");
    // The finished game was a Random one, so this mode comes from the video and not from the game
    // before.
    EXPECT_EQ(next.mode, GameMode::Winnable);
    EXPECT_TRUE(next.notShowInti) << "no interstitial after a watched video";
    EXPECT_GE(Posted("UI_PlayerStarChanged"), 2);
    EXPECT_TRUE(Open().empty());

    // Without a video the button is not offered.
    ads.ready = false;
    // The offer is decided anew when a result is shown, so the same screen now hides the button.
    ShowAndTimeTheButton(Win());
    EXPECT_FALSE(Screen().starRewardVideoBtn->GetObject().IsActiveSelf());
}

TEST_F(GameCompleteTest, AMessageWithoutAGameScoreOpensNothing) {
    // A number, and then no payload at all: the type is checked before the screen opens, and
    // neither message brings it up.
    EventManager::PostMessageData(MsgType::UI_ShowGameComplete, 42);
    EventManager::PostMessage(MsgType::UI_ShowGameComplete);
    Settle();
    EXPECT_TRUE(Open().empty());
}

}  // namespace
}  // namespace screenstest
