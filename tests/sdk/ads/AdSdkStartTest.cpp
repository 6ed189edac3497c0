// SPDX-License-Identifier: MIT
// The scheduler's start-up: the configuration wait, the two set-ups, the first requests, the
// forced redirect, skip_version, a second Init, and the event path.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/Platform.h"
#include "sdk/ads/PackageInstalledUtils.h"

using AdsTest::Options;
using AdsTest::World;
using QX::AdEvent;
using QX::AdSdk;

namespace {

// Works on a copy and replaces the key's whole text, so a value given here must repeat every
// setting under that key that the test still needs.
Options With(Options options, const std::string& key, const std::string& value) {
    options[key] = value;
    return options;
}

// The order counts, since the lists are compared as a whole: each adapter is asked for these four
// kinds once, in this sequence.
const std::vector<std::string> FIRST_REQUESTS = {"request banner", "request interstitial", "request video",
                                                 "request rvinti"};

// Leaves out calls such as init and mute, so the comparison covers the requests and their order
// alone.
std::vector<std::string> Requests(const AdsTest::FakeAdapter& ad) {
    std::vector<std::string> out;
    for (const std::string& call : ad.calls)
        if (call.starts_with("request")) out.push_back(call);
    return out;
}

}  // namespace

// The factory is asked for all four names, which makes 4 calls, but two answers are not kept: medx
// is a mediation adapter and does not belong in the waterfall, and none yields null. Alpha and
// beta remain in the order the option lists them.
TEST(AdSdkStart, WaterfallInitialisesTheProvidersInOrderAndRequestsAtOnce) {
    World world;
    int readyMessages = 0;
    // Registered before Start because the ready message goes out during it; a later listener would
    // miss it.
    QX::Messenger::AddListener(AdSdk::MESSAGE_ADSDK_ADITEMS_READY, [&] { ++readyMessages; });
    AdSdk& sdk = world.Start(With(AdsTest::BaseOptions(), "ad_provider", "alpha=1;medx=1;none=1;beta=1"));

    ASSERT_EQ(sdk.AdList().size(), 2u) << "the mediation adapter and the null answer are left out";
    EXPECT_EQ(sdk.AdList()[0].name, "alpha");
    EXPECT_EQ(sdk.AdList()[1].name, "beta");
    EXPECT_EQ(world.factoryCalls, 4);
    EXPECT_TRUE(sdk.IsAdInited());
    EXPECT_TRUE(sdk.IsRequestAd());
    EXPECT_EQ(readyMessages, 1);
    for (const char* name : {"alpha", "beta"}) {
        EXPECT_EQ(world.Ad(name).calls.front(), "init") << name;
        EXPECT_EQ(Requests(world.Ad(name)), FIRST_REQUESTS) << name;
    }
    EXPECT_TRUE(world.log.Has("Init...AdSdk, DoInitAds"));
    EXPECT_TRUE(world.log.Has("Init...AdSdk, AdItems Ready. count:2"));
}

// With mediation on, the adapters are created during start-up but their requests wait for
// mediation_inited from a mediation adapter. The same event from a waterfall adapter must not
// release them, and a repeated one must not start a second round.
TEST(AdSdkStart, MediationRequestsOnlyAfterTheFirstMediationInited) {
    World world;
    Options options = AdsTest::BaseOptions();
    // Appended and not assigned, so the switches of the base options stay in force beside
    // mediation.
    options["ad_opts"] += ";mediation=1";
    options["adm_provider"] = "alpha=1;medx=1";
    options["banner_opts"] += ";medx_b=1";
    AdSdk& sdk = world.Start(options);
    AdsTest::FakeAdapter& alpha = world.Ad("alpha");
    AdsTest::FakeAdapter& medx = world.Ad("medx");
    ASSERT_EQ(sdk.AdList().size(), 2u);
    EXPECT_TRUE(world.log.Has("DoInitMediationAds waterfall adList : alpha"));
    EXPECT_TRUE(world.log.Has("Init...AdSdk, AdItems Ready. mediation count:1"));

    struct Step {
        // A running total over the steps, as they share one World: the last row stays at 1 because
        // the second event adds nothing.
        AdsTest::FakeAdapter* from;
        const char* what;
        int requestRoundsAfter;  // rounds of first requests each adapter has had
    };
    const Step steps[] = {
        {nullptr, "before any event", 0},
        {&alpha, "mediation_inited from a waterfall adapter", 0},
        {&medx, "the first mediation_inited from a mediation adapter", 1},
        {&medx, "a second mediation_inited", 1},
    };
    for (const Step& step : steps) {
        if (step.from != nullptr) step.from->Raise(AdEvent::mediation_inited);
        world.Frames(2);
        SCOPED_TRACE(step.what);
        // One kind is sampled on each adapter: the release must reach the waterfall adapter as
        // well as the mediation adapter that raised the event.
        EXPECT_EQ(alpha.Count("request interstitial"), step.requestRoundsAfter);
        EXPECT_EQ(medx.Count("request banner"), step.requestRoundsAfter);
        EXPECT_EQ(sdk.IsRequestAd(), step.requestRoundsAfter > 0);
    }
    EXPECT_TRUE(sdk.IsMediationInited());
}

// Checked on both sides of the limit: 19.5 s brings no error, 20.5 s one, and 30 s more still that
// one. The error does not end the wait: once the provider is ready, start-up completes as usual.
TEST(AdSdkStart, TheConfigurationWaitReportsOnceAfterTwentySecondsAndGoesOn) {
    World world;
    world.Configure(AdsTest::BaseOptions(), false);
    AdSdk& sdk = *AdSdk::Instance();
    sdk.Init(&world.canvas, world.Factory(), true);
    world.engine->RunFor(19.5);
    EXPECT_TRUE(world.errors.empty());
    world.engine->RunFor(1);
    EXPECT_EQ(world.errors, std::vector<QX::AdSdkError>{QX::AdSdkError::fetch_remoteconfig_error});
    world.engine->RunFor(30);
    EXPECT_EQ(world.errors.size(), 1u);
    EXPECT_FALSE(sdk.IsAdInited());

    world.configProvider->ready = true;
    world.engine->RunFor(2);
    EXPECT_TRUE(sdk.IsAdInited());
    EXPECT_EQ(sdk.AdList().size(), 2u);
}

TEST(AdSdkStart, AMatchingSkipVersionCreatesNoAdapterAndShowsNothing) {
    World world;
    // Read from the platform, so the option matches whatever version the test build carries.
    const std::string version(world.engine->GetPlatform().Version());
    AdSdk& sdk =
        world.Start(With(AdsTest::BaseOptions(), "ad_opts", "banner_on=1;full_on=1;skip_version=" + version));
    // The match stops start-up before the factory is asked for anything, so the show call below
    // has no adapter to use and returns false.
    EXPECT_EQ(world.factoryCalls, 0);
    EXPECT_FALSE(sdk.IsAdInited());
    EXPECT_FALSE(sdk.ShowSmartInterstitial(3));
    EXPECT_TRUE(world.log.Has("Application.version: " + version + ", con version: " + version));
}

TEST(AdSdkStart, WithoutAFactoryNothingIsCreated) {
    World world;
    world.Configure(AdsTest::BaseOptions());
    AdSdk& sdk = *AdSdk::Instance();
    // The configuration is ready here, so the null factory alone keeps start-up from completing;
    // it is logged and Init returns normally.
    sdk.Init(&world.canvas, nullptr, true);
    EXPECT_TRUE(world.log.Has("Init...AdSdk Error! createAdItem is null"));
    EXPECT_FALSE(sdk.IsAdInited());
}

TEST(AdSdkStart, ForcedRedirectOpensTheAddressOnlyWhenItsAppIsMissing) {
    struct Case {
        std::string url;
        std::vector<std::string> opened;
    };
    // The running app's own id counts as installed, which gives the second case a target that is
    // present without setting anything up on the machine.
    const std::string own(engine::Platform::APP_ID);
    // Two things happen to the address on the way: %26 is decoded to &, and the = inside "?id="
    // stays part of the value although = also separates names from values in the options.
    const Case cases[] = {
        {"https://store.example/app?id=org.other.game%26x",
         {"https://store.example/app?id=org.other.game&x"}},
        {"https://store.example/app?id=" + own, {}},
        {"market://details?id=org.other.game", {}},  // not a web address: refused
    };
    for (const Case& c : cases) {
        World world;
        std::vector<std::string> opened;
        // Takes the place of the real launcher and must be set before Start, where the redirect
        // happens. The last argument is the address, and returning true reports a successful
        // launch.
        world.engine->GetPlatform().SetLauncher([&](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        world.Start(With(AdsTest::BaseOptions(), "app_opts", "force_redirect=1;redirect_url=" + c.url));
        EXPECT_EQ(opened, c.opened) << c.url;
        EXPECT_TRUE(world.Sdk().IsAdInited()) << "start-up goes on either way";
    }
}

TEST(AdSdkStart, ASecondInitOnlyMovesTheAdaptersToTheNewCanvas) {
    World world;
    AdSdk& sdk = world.Start();
    engine::Object& other = world.engine->GetScene().CreateObject("OtherCanvas");
    sdk.Init(&other, world.Factory(), false);
    EXPECT_TRUE(world.log.Has("AdSdk Already init ads!"));
    // Still the two calls of the first Init: the second one passes a factory as well, but no
    // adapter is created again.
    EXPECT_EQ(world.factoryCalls, 2);
    EXPECT_EQ(world.Ad("alpha").goParent, &other);
    EXPECT_EQ(world.Ad("beta").Count("parent"), 1);
    // One request, the one from the first start; moving to another canvas does not start a new
    // round.
    EXPECT_EQ(world.Ad("beta").Count("request banner"), 1);
}

TEST(AdSdkStart, EventsFromAnotherThreadReachFireEventNextFrameInOrder) {
    World world;
    AdSdk& sdk = world.Start();
    std::vector<std::pair<std::string, AdEvent>> fired;
    std::vector<bool> onMain;
    const auto mainId = std::this_thread::get_id();
    QX::Messenger::AddListener<QX::AdBase&, AdEvent>(
        AdSdk::MESSAGE_ADSDK_EVENT, [&](QX::AdBase& ad, AdEvent e) {
            fired.emplace_back(ad.ToString(), e);
            onMain.push_back(std::this_thread::get_id() == mainId);
        });
    // Lets events left over from start-up run first and then forgets them, so the lists below hold
    // nothing but what the thread raises.
    world.Frames(1);
    fired.clear();
    onMain.clear();
    // Joined at once, so the thread has ended before the frame runs and the order of its calls is
    // fixed. What is tested is the hand-over to the main thread, not a race.
    std::thread([&] {
        world.Ad("alpha").Raise(AdEvent::interstitial_click);
        world.Ad("beta").Raise(AdEvent::rewardvideo_click);
        world.Ad("alpha").Raise(AdEvent::banner_click);
        // A null adapter is accepted into the queue and turned away when its turn comes: it is
        // logged and does not reach the listener, hence three events and not four.
        sdk.OnAdEvent(nullptr, AdEvent::banner_click);
    }).join();
    EXPECT_TRUE(fired.empty()) << "nothing runs off the main thread";
    world.Frames(1);
    // The order holds across adapters too: alpha, beta, alpha come out as raised and are not
    // grouped by adapter.
    EXPECT_EQ(fired, (std::vector<std::pair<std::string, AdEvent>>{{"alpha", AdEvent::interstitial_click},
                                                                   {"beta", AdEvent::rewardvideo_click},
                                                                   {"alpha", AdEvent::banner_click}}));
    EXPECT_EQ(onMain, std::vector<bool>(3, true));
    EXPECT_TRUE(world.log.Has("FireEvent Error ad is null!"));
    EXPECT_TRUE(world.log.Has("[3051] FireEvent:alpha,event:interstitial_click"));
}

// No ShowRewardedVideo call was made, so there is no callback to answer and the finish goes out as
// a message; without it the reward would be lost.
TEST(AdSdkStart, AFinishedVideoWithNobodyWaitingIsAnnounced) {
    World world;
    world.Start();
    int announced = 0;
    QX::Messenger::AddListener(AdSdk::MESSAGE_REWARDED_VIDEO_COMPLETE, [&] { ++announced; });
    world.Ad("beta").Raise(AdEvent::rewardvideo_finished);
    world.Frames(1);
    EXPECT_EQ(announced, 1);
}

TEST(AdSdkStart, DelayedCallbacksRunOnTheMainThreadAfterTheirDelay) {
    World world;
    AdSdk& sdk = world.Start();
    std::vector<std::string> ran;
    const auto mainId = std::this_thread::get_id();
    // A delay of 0 still means the next frame and not a call on the spot, as the empty list before
    // the first frame shows.
    sdk.DelayCallback(0, [&] { ran.push_back("next frame"); });
    sdk.DelayCallback(2, [&] { ran.push_back("two seconds"); });
    std::thread([&] {
        // The callback runs on the main thread even though it was requested from another one, so
        // it may touch ran without a lock.
        sdk.DelayCallback(
            1, [&] { ran.push_back(std::this_thread::get_id() == mainId ? "from thread" : "wrong"); });
    }).join();
    EXPECT_TRUE(ran.empty());
    world.Frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"next frame"});
    // Order follows the due time and not the order of the requests: the 1 s callback was added
    // last but runs here, and the 2 s one needs the further second below.
    world.engine->RunFor(1.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"next frame", "from thread"}));
    world.engine->RunFor(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"next frame", "from thread", "two seconds"}));
}

// Queued actions run one after another in the same frame. An exception has to be caught around
// each action and logged with its text; if it escaped the loop, the second action would not run
// and the counter would stay at 0.
TEST(AdSdkStart, AFailingEventHandlerDoesNotLoseTheOthers) {
    World world;
    AdSdk& sdk = world.Start();
    int after = 0;
    sdk.ExecuteInUpdate([] { throw std::runtime_error("listener of the wrong kind"); });
    sdk.ExecuteInUpdate([&] { ++after; });
    world.Frames(1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(world.log.Has("ad event action failed: listener of the wrong kind"));
}
