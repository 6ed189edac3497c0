// SPDX-License-Identifier: MIT
// The mediation adapter over a scripted mediation SDK whose notifications come from other
// threads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdaptersTestSupport.h"
#include "sdk/core/Messenger.h"

using AdaptersTest::MaxOptions;
using AdaptersTest::MaxWorld;
using QX::AdEvent;
using QX::MediationAdInfo;
using QX::MediationListener;

namespace {

// Every event the scheduler fires, in order, requests left out.
struct Fired {
    // The listener captures the address of this object, so it must stay in place while events are
    // fired.
    Fired() {
        QX::Messenger::AddListener<QX::AdBase&, AdEvent>(QX::AdSdk::MESSAGE_ADSDK_EVENT,
                                                         [this](QX::AdBase&, AdEvent e) {
                                                             // Dropping the names that end in "_request" leaves
                                                             // the outcomes, so expected lists do not depend on
                                                             // how often ads are asked for.
                                                             if (!QX::ToString(e).ends_with("_request"))
                                                                 events.push_back(e);
                                                         });
    }
    std::vector<AdEvent> events;
};

// The last field is the revenue. It is zero because the rewarded video test looks at events and
// not at payment.
const MediationAdInfo INFO{"V", "REWARDED", "Simulated", "", 0};

}  // namespace

TEST(AdMaxM, NothingIsRequestedBeforeTheSdkReportsItStarted) {
    MaxWorld world;
    Fired fired;
    QX::AdSdk& sdk = world.StartMax(MaxOptions("maxm"));
    // Frames pass without the start-up notification, which shows that time alone does not set off
    // requests.
    world.Frames(3);
    const auto before = world.mediation->Calls();
    // The whole list is compared, so the container and the key must be handed over before
    // initialize, and one extra call would fail the test.
    EXPECT_EQ(before, (std::vector<std::string>{"container set", "key", "initialize"}));
    EXPECT_FALSE(world.mediation->HasListener());
    EXPECT_FALSE(sdk.IsRequestAd());

    world.mediation->CompleteInit();
    // No frame has run since the notification, so the adapter must subscribe inside the
    // initialized handler itself. Subscribing a frame later could lose early notifications.
    EXPECT_TRUE(world.mediation->HasListener()) << "subscribed before the scheduler hears of it";
    world.Frames(1);
    // The first event has to be this one, ahead of whatever the first requests bring.
    EXPECT_EQ(fired.events.front(), AdEvent::mediation_inited);
    EXPECT_TRUE(sdk.IsMediationInited());
    EXPECT_EQ(world.mediation->Count("create banner B bottom"), 1);
    EXPECT_EQ(world.mediation->Count("banner background B 0"), 1);
    EXPECT_EQ(world.mediation->Count("load interstitial F"), 1);
    EXPECT_EQ(world.mediation->Count("load rewarded V"), 1);
    EXPECT_TRUE(world.log.Has("maxm AppLovin SDK is initialized, start loading ads"));
    EXPECT_FALSE(world.log.Has("mediation-secret"));
}

TEST(AdMaxM, ARewardedVideoReachesTheSchedulerAFrameAfterItWasHidden) {
    struct Case {
        bool rewarded;
        std::vector<AdEvent> events;
        bool result;
    };
    // With a reward, finished comes before closed and the callback gets true. Without one, only
    // closed is fired and the callback still runs, with false.
    const Case cases[] = {
        {true, {AdEvent::rewardvideo_finished, AdEvent::rewardvideo_closed}, true},
        {false, {AdEvent::rewardvideo_closed}, false},
    };
    for (const Case& c : cases) {
        MaxWorld world;
        QX::AdSdk& sdk = world.StartMax(MaxOptions("maxm"));
        world.mediation->CompleteInit();
        world.Frames(1);
        world.mediation->SetReady("V", true);
        std::vector<bool> results;
        sdk.ShowRewardedVideo([&](bool earned) { results.push_back(earned); });
        EXPECT_EQ(world.mediation->Count("show rewarded V"), 1);
        // The display is reported and given its frame before Fired is built, so the list below
        // holds only what follows the hiding.
        world.mediation->FromThread([](MediationListener& l) { l.OnRewardedDisplayed("V", INFO); });
        world.Frames(1);
        Fired fired;
        // The video is used up once shown. Clearing the flag makes the unit unready by the time
        // the hidden notification arrives.
        world.mediation->SetReady("V", false);
        world.mediation->FromThread([&](MediationListener& l) {
            // The reward is sent ahead of the hidden notification, so the adapter has to remember
            // it until the ad closes.
            if (c.rewarded) l.OnRewardedReceivedReward("V", {"coins", 1}, INFO);
            l.OnRewardedHidden("V", INFO);
        });
        world.Frames(1);
        EXPECT_TRUE(fired.events.empty()) << "not before a frame went by";
        world.Frames(3);
        EXPECT_EQ(fired.events, c.events) << "rewarded " << c.rewarded;
        EXPECT_EQ(results, std::vector<bool>{c.result});
        // One load after the start and one after the close make 2.
        EXPECT_EQ(world.mediation->Count("load rewarded V"), 2) << "the next video is requested";
        // The flag is cleared again, otherwise the reward would carry over to the next video.
        EXPECT_FALSE(world.adapter->getReward);
    }
}

TEST(AdMaxM, FailedLoadsRetryOnlyWhileBelowTheRetryTimes) {
    struct Case {
        const char* adOpts;
        std::vector<int> loadsAfterEachFailure;  // interstitial loads after 1, 2, 3 failures
    };
    // The first row sets no retry_times, so the count stays at the first load. In the second,
    // failures 1 and 2 are below 3 and each adds a load, giving 2 and then 3. The third failure
    // makes 3, which is not below 3, so nothing is added.
    const Case cases[] = {
        {"banner_on=1;full_on=1;mediation=1", {1, 1, 1}},
        // The count is taken after the failure is booked: 3 allows two retries in a row.
        {"banner_on=1;full_on=1;mediation=1;retry_times=3;retry_interval=5", {2, 3, 3}},
    };
    for (const Case& c : cases) {
        MaxWorld world;
        auto options = MaxOptions("maxm");
        options["ad_opts"] = c.adOpts;
        world.StartMax(options);
        world.mediation->CompleteInit();
        world.Frames(1);
        std::vector<int> loads;
        for (std::size_t i = 0; i < c.loadsAfterEachFailure.size(); ++i) {
            world.mediation->FromThread([](MediationListener& l) {
                l.OnInterstitialLoadFailed("F", {204, "No fill"});
            });
            // The two runs add up to 5.2 seconds and bracket the interval of 5: the count is taken
            // once just short of it and once just past it.
            world.engine->RunFor(4.9);
            const int early = world.mediation->Count("load interstitial F");
            world.engine->RunFor(0.3);
            loads.push_back(world.mediation->Count("load interstitial F"));
            // After failure i + 1 at most i + 1 loads may have gone out so early, for example 1
            // after the first. It is an upper bound because the row without retries stays at 1.
            EXPECT_LE(early, static_cast<int>(i) + 1) << "never before the retry interval";
        }
        EXPECT_EQ(loads, c.loadsAfterEachFailure) << c.adOpts;
    }
}

TEST(AdMaxM, ASuccessfulLoadResetsTheRetryCount) {
    MaxWorld world;
    auto options = MaxOptions("maxm");
    // With 2 as the limit only one retry in a row is allowed, so a second failure can reload only
    // if the count was reset in between.
    options["ad_opts"] = "full_on=1;mediation=1;retry_times=2;retry_interval=1";
    world.StartMax(options);
    world.mediation->CompleteInit();
    world.Frames(1);
    world.mediation->FromThread([](MediationListener& l) {
        l.OnInterstitialLoadFailed("F", {204, "No fill"});
    });
    world.engine->RunFor(1.2);
    // Sending the retry does not clear the count. It stays at 1 until a load succeeds.
    EXPECT_EQ(world.adapter->interstitialRetry, 1);
    world.mediation->FromThread([](MediationListener& l) { l.OnInterstitialLoaded("F", {}); });
    // No frame runs in between, so the reset happens within the notification.
    EXPECT_EQ(world.adapter->interstitialRetry, 0);
    EXPECT_GT(world.adapter->interstitialStamp, 0);
    world.mediation->FromThread([](MediationListener& l) {
        l.OnInterstitialLoadFailed("F", {204, "No fill"});
    });
    world.engine->RunFor(1.2);
    // The first load and one retry after each failure make 3. Without the reset the second failure
    // would reach the limit and the total would stop at 2.
    EXPECT_EQ(world.mediation->Count("load interstitial F"), 3);
}

TEST(AdMaxM, EmptyIdsAreNeverLoadedAndATopBannerIsAskedAtTheTop) {
    MaxWorld world;
    auto options = MaxOptions("maxm");
    options["maxm_ids"] = "maxm_b=B;app_key=k";
    // The position is a static of the scheduler and not an option, so it is set before the banner
    // is created.
    QX::AdSdk::BANNER_POSITION = QX::AdBannerPosition::Top;
    world.StartMax(options);
    world.mediation->CompleteInit();
    world.Frames(1);
    EXPECT_EQ(world.mediation->Count("create banner B top"), 1);
    EXPECT_TRUE(world.log.Has("maxm interstitial id empty."));
    EXPECT_TRUE(world.log.Has("maxm rewardvideo id empty."));
    // Comparing the prefix also catches a load with an empty unit, which would be noted as "load
    // interstitial" with nothing after it.
    for (const std::string& call : world.mediation->Calls()) EXPECT_FALSE(call.starts_with("load")) << call;
    EXPECT_FALSE(world.adapter->IsInterstitalLoaded());
}

TEST(AdMaxM, ADisplayFailureClosesTheRequestAndLoadsAgainNextFrame) {
    MaxWorld world;
    QX::AdSdk& sdk = world.StartMax(MaxOptions("maxm"));
    world.mediation->CompleteInit();
    world.Frames(1);
    world.mediation->SetReady("F", true);
    bool closed = false;
    // The rest of the test needs an ad on screen, so it stops here if the show is refused.
    ASSERT_TRUE(sdk.ShowSmartInterstitial(1, {}, [&] { closed = true; }));
    // While the interstitial is up, ads on resume are held back.
    EXPECT_FALSE(sdk.CanShowResumeAd());
    world.mediation->FromThread([](MediationListener& l) {
        // No hidden notification follows a failed display, so the close callback, the release of
        // resume ads and the next load must all come from this one.
        l.OnInterstitialDisplayFailed("F", {-23, "Ad not ready"}, {});
    });
    world.Frames(3);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(sdk.CanShowResumeAd()) << "ads on resume come back after a failed show";
    EXPECT_EQ(world.mediation->Count("load interstitial F"), 2);
}

TEST(AdMaxM, BannersAndPaidImpressionsReachTheMainThread) {
    MaxWorld world;
    QX::AdSdk& sdk = world.StartMax(MaxOptions("maxm"));
    world.mediation->CompleteInit();
    world.Frames(1);
    std::vector<std::pair<std::string, double>> paid;
    bool onMain = true;
    // The test thread runs the frames, so its id stands for the main thread.
    const auto mainId = std::this_thread::get_id();
    QX::Messenger::AddListener<std::string, MediationAdInfo>(
        QX::AdMaxM::Msg_AdAdMax_OnPaidEvent, [&](std::string unit, MediationAdInfo info) {
            paid.emplace_back(unit, info.revenue);
            // The flag is combined with its old value, so one call on a wrong thread keeps it
            // false.
            onMain = onMain && std::this_thread::get_id() == mainId;
        });
    world.mediation->FromThread([](MediationListener& l) {
        l.OnBannerLoaded("B", {});
        l.OnBannerRevenuePaid("B", {"B", "BANNER", "Simulated", "", 0.004});
    });
    // The loaded state changes at once on the SDK's thread, while the paid event and the showing
    // of the banner wait for a frame.
    EXPECT_TRUE(world.adapter->IsBannerLoaded());
    EXPECT_TRUE(paid.empty());
    world.Frames(2);
    EXPECT_EQ(world.mediation->Count("show banner B"), 1);
    EXPECT_EQ(sdk.CurrentBanner(), world.adapter);
    EXPECT_EQ(paid, (std::vector<std::pair<std::string, double>>{{"B", 0.004}}));
    EXPECT_TRUE(onMain);

    // A later failure clears the loaded state and books the retry right away, again without a
    // frame.
    world.mediation->FromThread([](MediationListener& l) { l.OnBannerLoadFailed("B", {204, "No fill"}); });
    EXPECT_FALSE(world.adapter->IsBannerLoaded());
    EXPECT_EQ(world.adapter->bannerRetry, 1);
}

TEST(AdMaxM, TheConsentDialogShowsOnlyWhenItAppliesAndIsAskedFor) {
    struct Case {
        const char* maxGdpr;
        QX::MediationConsentDialogState state;
        bool shown;
    };
    // Both conditions are needed, so each of the last two rows breaks exactly one of them.
    const Case cases[] = {
        {"true", QX::MediationConsentDialogState::Applies, true},
        {"true", QX::MediationConsentDialogState::DoesNotApply, false},
        {"false", QX::MediationConsentDialogState::Applies, false},
    };
    for (const Case& c : cases) {
        MaxWorld world;
        auto options = MaxOptions("maxm");
        options["max_gdpr"] = c.maxGdpr;
        world.StartMax(options);
        std::vector<std::string> analytics;
        // The adapter exists only after StartMax, and the hook must be in place before the
        // start-up notification that may lead to the event.
        world.adapter->sendAnalyticsEvent = [&](std::string_view name) { analytics.emplace_back(name); };
        world.mediation->CompleteInit(c.state);
        world.Frames(3);
        EXPECT_EQ(world.mediation->Count("consent dialog"), c.shown ? 1 : 0) << c.maxGdpr;
        EXPECT_EQ(analytics, c.shown ? std::vector<std::string>{"Set_Max_GDPR"} : std::vector<std::string>{});
    }
}
