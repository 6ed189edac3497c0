// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "DataTestSupport.h"
#include "sdk/core/QXPrefs.h"
#include "data/FreeGiftManager.h"

namespace {

using brimlow::FreeGiftManager;

// Drives the timed gift offer through simulated launches and checks what the manager reports back.
// Each test gets its manager from Launch, opens the offer, then moves either the wall clock `now`
// or the engine's frames and reads the offer again. The button callback fills `button`, which
// belongs to the fixture and so spans several launches within one test.
class FreeGiftManagerTest : public datatest::DataTest {
protected:
    FreeGiftManager& Gift() { return *FreeGiftManager::Instance(); }

    // A fresh manager of a new launch, with the button and the video wired.
    FreeGiftManager& Launch(bool videoReady) {
        Restart();
        FreeGiftManager& gift = Gift();
        gift.isVideoReadyCallback = [videoReady] { return videoReady; };
        gift.showGiftBtnCallback = [this](bool show) { button.push_back(show); };
        // Cleared before Init, so the list holds just what the new launch itself reports about the
        // button.
        button.clear();
        gift.Init();
        return gift;
    }

    std::vector<bool> button;
};

TEST_F(FreeGiftManagerTest, ResumingMeasuresTheOfferOnTheWallClock) {
    struct Case {
        int secondsLater;
        bool videoReady;
        bool open;
        int remain;
    } cases[] = {{20, true, true, 40},
                 {59, true, true, 1},
                 {60, true, false, 0},
                 {61, true, false, 0},
                 {20, false, false, 0}};
    // The remaining time is 60 minus the seconds away: 20 gives 40 and 59 gives 1, while exactly
    // 60 already closes the offer. The last row closes it with 40 seconds left because no video is
    // ready.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLater);
        FreeGiftManager& gift = Launch(c.videoReady);
        gift.ShowFreeGift();
        gift.StartFreeGiftTimer();
        gift.OnPause(true);
        // No engine frames run here, so the clock is the one source of elapsed time.
        now += c.secondsLater;
        button.clear();
        gift.OnPause(false);
        EXPECT_EQ(gift.IsOfferOpen(), c.open);
        EXPECT_EQ(gift.IsShowFreeGift(), c.open);
        EXPECT_EQ(gift.RemainTime(), c.remain);
        EXPECT_EQ(button, std::vector<bool>{c.open});
        // Puts the clock back so that each row starts from the same moment.
        now -= c.secondsLater;
    }
}

TEST_F(FreeGiftManagerTest, StoredValuesSurviveARestartAndTheDayCounterResetsNextDay) {
    now = datatest::LocalTime(2024, 5, 1, 23, 58);
    FreeGiftManager& gift = Launch(true);
    // Each pair of show and video start adds one to both counters, hence 2 and 2 below.
    gift.ShowFreeGift();
    gift.StartGiftVideo();
    gift.ShowFreeGift();
    gift.StartGiftVideo();
    EXPECT_EQ(gift.GiftReceiveInDay(), 2);
    EXPECT_EQ(gift.GiftCountInRound(), 2);
    gift.Save();

    // Same day, one minute later: everything as stored.
    now += 60;
    FreeGiftManager& again = Launch(true);
    EXPECT_EQ(again.GiftReceiveInDay(), 2);
    EXPECT_EQ(again.GiftCountInRound(), 2);
    EXPECT_EQ(again.ShowPriority(), FreeGiftManager::FreeGiftPriority);
    EXPECT_EQ(again.ShowTime(), datatest::LocalTime(2024, 5, 1, 23, 58));
    EXPECT_FALSE(again.IsOfferOpen());
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(Prefs().GetInt(FreeGiftManager::Prefs_FreeGift_Show, -1), 0);

    // Past local midnight: a new day of claims.
    now = datatest::LocalTime(2024, 5, 2, 0, 1);
    // Three minutes after the claims, so the calendar day resets the counter and not a span of 24
    // hours.
    FreeGiftManager& nextDay = Launch(true);
    EXPECT_EQ(nextDay.GiftReceiveInDay(), 0);
}

TEST_F(FreeGiftManagerTest, TheCountdownClosesTheOfferAfterSixtyGameSeconds) {
    FreeGiftManager& gift = Launch(true);
    std::vector<int> told;
    gift.setRemainTimeCallback = [&told](int seconds) { told.push_back(seconds); };
    gift.ShowFreeGift();
    gift.StartFreeGiftTimer();
    // A step lasts at least a full second (the frame's remainder is dropped).
    engine->RunFor(30.05);
    EXPECT_TRUE(gift.IsShowFreeGift());
    EXPECT_NEAR(gift.RemainTime(), 30, 1);
    // Together 61.55 seconds, a little over the 60 of the offer.
    engine->RunFor(31.5);
    EXPECT_FALSE(gift.IsShowFreeGift());
    EXPECT_FALSE(gift.TimerRunning());
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), 60);
    EXPECT_EQ(told.back(), 0);
    EXPECT_EQ(button.back(), false);
}

TEST_F(FreeGiftManagerTest, DamagedStoredValuesReadAsNoOffer) {
    // Neither 0 nor 1, and the time below is negative; both must read as no offer.
    Prefs().SetInt(FreeGiftManager::Prefs_FreeGift_Show, 7);
    Prefs().SetInt(FreeGiftManager::Prefs_FreeGift_ShowTime, -50);
    Prefs().Save();
    FreeGiftManager& gift = Launch(true);
    EXPECT_FALSE(gift.IsOfferOpen());
    EXPECT_EQ(gift.ShowTime(), 0);
    EXPECT_EQ(button, std::vector<bool>{false});
}

TEST_F(FreeGiftManagerTest, NewDealResetsTheRoundCount) {
    FreeGiftManager& gift = Launch(true);
    gift.ShowFreeGift();
    gift.ResetGiftCountInRound();
    EXPECT_EQ(gift.GiftCountInRound(), 0);
    EXPECT_FALSE(gift.ShouldShowFreeGift());
    EXPECT_EQ(gift.GetDefaultRemainTime(), 60);
}

}  // namespace
