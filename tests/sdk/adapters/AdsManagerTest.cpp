// SPDX-License-Identifier: MIT
// The game's ad policy through the facade, over the scheduler and scripted adapters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "data/PlayerManager.h"
#include "data/SettingManager.h"
#include "data/SolitaireAnalytics.h"
#include "sdk/adapters/AdsManager.h"
#include "sdk/ads/AdsTestSupport.h"

namespace {

using QX::AdEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the game's ad facade over a scheduler that runs one scripted adapter, and checks both
// what the adapter was asked to do and how many ads the game's analytics counted. SetUp starts the
// world before it connects the banner check, because the scheduler exists only after Start. The ad
// tests then set readiness flags on the adapter, call the facade, raise adapter events and let
// frames run before they read the results. The last test needs none of this and uses the base
// facade on its own.
class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdsTest::Options options = AdsTest::BaseOptions();
        options["ad_provider"] = "alpha=1";
        sdk = &world.Start(options);
        world.Frames(2);
        // What the facade's start-up hands the scheduler.
        sdk->checkShowBannerCallback = [this] { return ads.CheckShowBanner(); };
        alpha = &world.Ad("alpha");
    }

    // The tests compare this with absolute numbers, so the counter has to stand at zero when a
    // test begins.
    int Counted() const { return brimlow::SolitaireAnalytics::Instance()->ShowAdTime(); }
    // Saving a play time is what moves the interstitial pacing on by one game.
    void StartGames(int count) {
        for (int i = 0; i < count; ++i) brimlow::PlayerManager::Instance()->SavePlayTime();
    }

    // Declared first, so it is destroyed last: the facade goes before the world, and sdk and alpha
    // are borrowed pointers into it.
    AdsTest::World world;
    QX::AdsManager ads;
    QX::AdSdk* sdk = nullptr;
    AdsTest::FakeAdapter* alpha = nullptr;
};

TEST_F(AdsManagerTest, InterstitialsComeFromTheThirdGameOnAndCountAsShownAds) {
    alpha->interstitialReady = true;
    StartGames(2);
    ads.ShowInterstitial();
    world.Frames(2);
    EXPECT_EQ(alpha->Count("show interstitial"), 0);
    EXPECT_EQ(Counted(), 0);

    StartGames(1);
    ads.ShowInterstitial();
    world.Frames(2);
    EXPECT_EQ(alpha->Count("show interstitial"), 1);
    EXPECT_EQ(Counted(), 1);
    EXPECT_EQ(ads.ShownAdCount(), 1);

    // Every third game, as the pacing says.
    StartGames(1);
    ads.ShowInterstitial();
    world.Frames(2);
    EXPECT_EQ(alpha->Count("show interstitial"), 1);
    EXPECT_EQ(Counted(), 1);
}

TEST_F(AdsManagerTest, ARewardedVideoPassesItsResultAndOnlyAPaidOneCounts) {
    alpha->videoReady = true;
    EXPECT_TRUE(ads.IsVideoReady());
    EXPECT_EQ(ads.GetVideoReadyCount(), 1);
    // A list rather than a flag, so a callback that ran twice or not at all would show.
    std::vector<bool> results;
    ads.ShowRewardedVideo([&results](bool rewarded) { results.push_back(rewarded); });
    alpha->Raise(AdEvent::rewardvideo_opened);
    alpha->Raise(AdEvent::rewardvideo_finished);
    alpha->Raise(AdEvent::rewardvideo_closed);
    world.Frames(2);
    EXPECT_THAT(results, ElementsAre(true));
    EXPECT_EQ(Counted(), 1);

    // This time the video closes without the finished event, so the answer is false and the count
    // stays at 1. It also shows that the reward of the first video does not carry over.
    ads.ShowRewardedVideo([&results](bool rewarded) { results.push_back(rewarded); });
    alpha->Raise(AdEvent::rewardvideo_closed);
    world.Frames(2);
    EXPECT_THAT(results, ElementsAre(true, false));
    EXPECT_EQ(Counted(), 1);

    // With no video at all the layer does not answer: screens ask first.
    alpha->videoReady = false;
    EXPECT_FALSE(ads.IsVideoReady());
    ads.ShowRewardedVideo([&results](bool rewarded) { results.push_back(rewarded); });
    world.Frames(2);
    EXPECT_THAT(results, ElementsAre(true, false));
}

TEST_F(AdsManagerTest, AHiddenBannerStaysHiddenUntilTheGameShowsItAgain) {
    // Hiding comes before the banner has loaded, so the loaded event must not bring it up by
    // itself. The later ShowBanner reaches the adapter at once, with no frame in between.
    ads.HideBanner();
    alpha->bannerReady = true;
    alpha->Raise(AdEvent::banner_loaded);
    world.Frames(2);
    EXPECT_EQ(alpha->Count("show banner"), 0);
    EXPECT_FALSE(ads.IsBannerShown());

    ads.ShowBanner();
    EXPECT_EQ(alpha->Count("show banner"), 1);
    EXPECT_TRUE(ads.IsBannerShown());
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerShown());
}

TEST_F(AdsManagerTest, TheRemindersFollowThePlayersSetting) {
    brimlow::SettingManager::Instance()->SetNotification(false);
    EXPECT_FALSE(QX::AdsManager::NotificationSetting().on);
    EXPECT_TRUE(world.log.Has("ntfEnable : False"));
    brimlow::SettingManager::Instance()->SetNotification(true);
    const QX::QXNotificationSetting setting = QX::AdsManager::NotificationSetting();
    EXPECT_TRUE(setting.on);
    EXPECT_TRUE(setting.nofictionText.empty());
    EXPECT_TRUE(world.log.Has("ntfEnable : True"));
}

TEST(AdsFacadeBase, WithoutAnAdvertisingLayerNothingIsReadyAndAVideoAnswersFalseAtOnce) {
    brimlow::AdsFacade none;
    EXPECT_FALSE(none.IsVideoReady());
    EXPECT_EQ(none.GetVideoReadyCount(), 0);
    EXPECT_FALSE(none.IsBannerShown());
    std::vector<bool> results;
    // The answer is checked without running a frame, so the base class has to call back before it
    // returns. The null callback further down must simply be tolerated.
    none.ShowRewardedVideo([&results](bool rewarded) { results.push_back(rewarded); });
    EXPECT_THAT(results, ElementsAre(false));
    none.ShowRewardedVideo(nullptr);
}

}  // namespace
