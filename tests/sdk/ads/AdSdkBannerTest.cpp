// SPDX-License-Identifier: MIT
// Banners, pause and resume, orientation and the adapter switches of the scheduler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "sdk/ads/RateController.h"

using AdsTest::Options;
using AdsTest::World;
using QX::AdEvent;
using QX::AdSdk;

namespace {

// The name of the adapter whose banner is on screen, "" for none.
std::string OnScreen(const AdSdk& sdk) {
    // CurrentBanner() is null while nothing is shown; turning that into an empty string lets a
    // test compare names without a null check of its own.
    return sdk.CurrentBanner() ? sdk.CurrentBanner()->ToString() : "";
}

}  // namespace

// The steps share one World, so the show counts are running totals and not counts per step: alpha
// stays at 1 through the last two rows while beta goes 0, 1, 2.
TEST(AdSdkBanner, TheHighestPriorityLoadedBannerWins) {
    // alpha has priority 3, beta 5 (BaseOptions).
    struct Step {
        const char* loads;
        std::string expected;
        int alphaShows;
        int betaShows;
    };
    const Step steps[] = {
        {"alpha", "alpha", 1, 0},
        {"beta", "beta", 1, 1},   // beta outranks alpha and replaces it
        {"alpha", "beta", 1, 2},  // alpha loading again changes nothing; beta is refreshed
    };
    World world;
    AdSdk& sdk = world.Start();
    for (const Step& step : steps) {
        AdsTest::FakeAdapter& ad = world.Ad(step.loads);
        ad.bannerReady = true;
        ad.Raise(AdEvent::banner_loaded);
        // The event is acted on during a frame, so the step needs one before the screen can have
        // changed.
        world.Frames(1);
        SCOPED_TRACE(step.loads);
        EXPECT_EQ(OnScreen(sdk), step.expected);
        EXPECT_EQ(world.Ad("alpha").Count("show banner"), step.alphaShows);
        EXPECT_EQ(world.Ad("beta").Count("show banner"), step.betaShows);
    }
    // The single hide comes from the second step, where beta took alpha's place; alpha's second
    // load must not add another.
    EXPECT_EQ(world.Ad("alpha").Count("hide banner"), 1);
    EXPECT_TRUE(world.log.Has("Hide Current banner : alpha"));
}

// The adapter still has a banner ready after the hide, and each pass has a World of its own, so
// autoShow is all that differs: false leaves the screen empty after the load, true brings beta
// back.
TEST(AdSdkBanner, AfterHideBannerALoadShowsOnlyWithAutomaticBanners) {
    for (const bool autoShow : {false, true}) {
        World world;
        AdSdk& sdk = world.Start(AdsTest::BaseOptions(), autoShow);
        AdsTest::FakeAdapter& beta = world.Ad("beta");
        beta.bannerReady = true;
        sdk.ShowBanner();
        ASSERT_EQ(OnScreen(sdk), "beta");
        sdk.HideBanner();
        EXPECT_EQ(OnScreen(sdk), "");
        EXPECT_EQ(beta.Count("hide banner"), 1);
        beta.Raise(AdEvent::banner_loaded);
        world.Frames(1);
        EXPECT_EQ(OnScreen(sdk), autoShow ? "beta" : "") << "autoShow " << autoShow;
    }
}

// Each case tries both ways a banner can come up, a ShowBanner call and a load event, on an
// adapter that has one ready. An empty screen is then the gate's doing.
TEST(AdSdkBanner, GatesKeepTheBannerOff) {
    struct Case {
        const char* what;
        std::function<void(World&, AdSdk&)> arrange;
        Options options;
    };
    // Assigning replaces the whole ad_opts text, so full_on has to be written again beside the
    // changed banner_on.
    Options bannerOff = AdsTest::BaseOptions();
    bannerOff["ad_opts"] = "banner_on=0;full_on=1";
    Options afterRate = AdsTest::BaseOptions();
    afterRate["app_opts"] = "ad_after_rate=1";
    const Case cases[] = {
        {"banners off", [](World&, AdSdk&) {}, bannerOff},
        {"not rated yet", [](World&, AdSdk&) {}, afterRate},
        {"the game says no", [](World&, AdSdk& sdk) { sdk.checkShowBannerCallback = [] { return false; }; },
         AdsTest::BaseOptions()},
        {"ads removed", [](World&, AdSdk& sdk) { sdk.isRemoveAdCallback = [] { return true; }; },
         AdsTest::BaseOptions()},
    };
    for (const Case& c : cases) {
        World world;
        AdSdk& sdk = world.Start(c.options);
        // The callbacks are installed after Start, so the scheduler has to ask them when a banner
        // is due and cannot settle the answer during start-up.
        c.arrange(world, sdk);
        world.Ad("beta").bannerReady = true;
        sdk.ShowBanner();
        world.Ad("beta").Raise(AdEvent::banner_loaded);
        world.Frames(1);
        EXPECT_EQ(OnScreen(sdk), "") << c.what;
    }
    // Rated, the same configuration shows it.
    World world;
    AdSdk& sdk = world.Start(afterRate);
    // Counterpart of the "not rated yet" case: with the same options, the rating alone turns the
    // refusal into a shown banner.
    QX::RateController::Instance()->SetRated(true);
    world.Ad("beta").bannerReady = true;
    sdk.ShowBanner();
    EXPECT_EQ(OnScreen(sdk), "beta");
}

// No frame is run after Start, so the state callback and the message both come from inside
// ShowBanner and HideBanner. Hiding tells the callback false but announces nothing: the event list
// holds banner_show alone.
TEST(AdSdkBanner, ShowingABannerTellsTheStateAndAnnouncesIt) {
    World world;
    AdSdk& sdk = world.Start();
    std::vector<bool> states;
    std::vector<AdEvent> announced;
    sdk.bannerStateCallback = [&](bool state) { states.push_back(state); };
    QX::Messenger::AddListener<QX::AdBase&, AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT,
                                                     [&](QX::AdBase&, AdEvent e) { announced.push_back(e); });
    world.Ad("alpha").bannerReady = true;
    sdk.ShowBanner();
    sdk.HideBanner();
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(announced, std::vector<AdEvent>{AdEvent::banner_show});
}

TEST(AdSdkBanner, PauseAndResumeReachTheAdaptersOnceTheyExist) {
    World world;
    // The false leaves the configuration unready, which holds start-up before the adapters are
    // made until the provider's flag is set below.
    world.Configure(AdsTest::BaseOptions(), false);
    AdSdk& sdk = *AdSdk::Instance();
    sdk.Init(&world.canvas, world.Factory(), true);
    world.engine->Pause(true);  // before the adapters: ignored
    world.engine->Pause(false);
    world.configProvider->ready = true;
    world.engine->RunFor(1.5);
    ASSERT_TRUE(sdk.IsAdInited());
    world.engine->Pause(true);
    world.engine->Pause(false);
    // One call and not two: the pause that came before the adapters is dropped, not kept and
    // replayed once they exist.
    EXPECT_EQ(world.Ad("alpha").Count("pause"), 1);
    EXPECT_EQ(world.Ad("alpha").Count("resume"), 1);
}

TEST(AdSdkBanner, OrientationChangeHidesTheBannerAndRequestsAgainAfterTheDelay) {
    World world;
    AdSdk& sdk = world.Start();
    world.Ad("beta").bannerReady = true;
    sdk.ShowBanner();
    sdk.SetOrientation(true, true, true, 2);
    EXPECT_TRUE(sdk.IsLandscape());
    EXPECT_EQ(OnScreen(sdk), "");
    EXPECT_TRUE(world.log.Has("SetOrientation isLandscape:True,force:TruehideBanner:True"));
    // The delay is 2 s: at 1.9 s the count is still the one request from start-up, and at 1.9 +
    // 0.2 = 2.1 s the second round has gone out.
    world.engine->RunFor(1.9);
    EXPECT_EQ(world.Ad("alpha").Count("request interstitial"), 1);
    world.engine->RunFor(0.2);
    EXPECT_EQ(world.Ad("alpha").Count("request interstitial"), 2);
}

TEST(AdSdkBanner, MuteAndSwitchesReachTheAdapters) {
    World world;
    world.Configure(AdsTest::BaseOptions());
    AdSdk& sdk = *AdSdk::Instance();
    // Set before Init, because the mute state is asked for during start-up, ahead of the first
    // requests.
    sdk.adIsMuteCallback = [] { return true; };
    sdk.Init(&world.canvas, world.Factory(), true);
    EXPECT_EQ(world.Ad("alpha").Count("mute"), 1) << "muted before the first requests";
    // Index 1 is the place right after the adapter's init call, so mute comes before any request.
    EXPECT_EQ(world.Ad("alpha").calls[1], "mute");
    // Switching an adapter off sets its interstitial weight to 0 and leaves the weights of the
    // others as configured: alpha keeps its 1.
    sdk.SetAdItemActive("beta", false);
    EXPECT_EQ(world.Ad("beta").priorityInterstitial, 0);
    EXPECT_EQ(world.Ad("alpha").priorityInterstitial, 1);
}
