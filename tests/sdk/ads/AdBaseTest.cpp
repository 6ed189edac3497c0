// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "sdk/ads/AdBase.h"

using AdsTest::FakeAdapter;
using AdsTest::Options;
using QX::AdEvent;

namespace {

// An adapter initialised by hand (no scheduler), its events collected.
struct Initialised {
    // The options must be configured before this runs, because Init reads ids, priorities and
    // retry settings from them. The callback captures this, so the object has to stay where it was
    // created.
    explicit Initialised(AdsTest::World& world, std::string name = "alpha") : ad(std::move(name)) {
        ad.Init(&world.canvas, [this](QX::AdBase*, AdEvent e) { events.push_back(e); });
    }
    FakeAdapter ad;
    std::vector<AdEvent> events;
};

}  // namespace

// Each row turns on one format, gives the adapter a priority and calls the matching request
// through a member pointer. The request must reach the adapter only if the switch is 1 and the
// priority is above zero.
TEST(AdBase, RequestsRunOnlyWithTheFormatOnAndAPriority) {
    struct Case {
        const char* adOpts;
        const char* priorityGroup;
        const char* priority;
        void (QX::AdBase::*request)();
        AdEvent event;
        const char* call;
        bool reached;
    };
    // The refused rows cover a switch of 0, a switch of 2, which does not count as on, a priority
    // of 0, and a priority of "none", which is not a number and so leaves the priority at zero.
    const Case cases[] = {
        {"banner_on=1", "banner_opts", "alpha_b=2", &QX::AdBase::RequestBanner, AdEvent::banner_request,
         "request banner", true},
        {"banner_on=0", "banner_opts", "alpha_b=2", &QX::AdBase::RequestBanner, AdEvent::banner_request,
         "request banner", false},
        {"banner_on=1", "banner_opts", "alpha_b=0", &QX::AdBase::RequestBanner, AdEvent::banner_request,
         "request banner", false},
        {"full_on=1", "full_opts", "alpha_f=1", &QX::AdBase::RequestInterstitial,
         AdEvent::interstitial_request, "request interstitial", true},
        {"full_on=2", "full_opts", "alpha_f=1", &QX::AdBase::RequestInterstitial,
         AdEvent::interstitial_request, "request interstitial", false},
        {"rewardedvideo_on=1", "video_opts", "alpha_v=4", &QX::AdBase::RequestVideo,
         AdEvent::rewardvideo_request, "request video", true},
        {"rewardedvideo_on=1", "video_opts", "alpha_v=none", &QX::AdBase::RequestVideo,
         AdEvent::rewardvideo_request, "request video", false},
        {"rvfull_on=1", "rfull_opts", "alpha_rf=1", &QX::AdBase::RequestRVInti,
         AdEvent::rvinterstitial_request, "request rvinti", true},
        {"rvfull_on=0", "rfull_opts", "alpha_rf=1", &QX::AdBase::RequestRVInti,
         AdEvent::rvinterstitial_request, "request rvinti", false},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no options or events carry over from the row before.
        AdsTest::World world;
        world.Configure({{"ad_opts", c.adOpts}, {c.priorityGroup, c.priority}});
        Initialised adapter(world);
        (adapter.ad.*c.request)();
        SCOPED_TRACE(std::string(c.adOpts) + " " + c.priority);
        EXPECT_EQ(adapter.ad.Count(c.call), c.reached ? 1 : 0);
        // A refused request must also raise no event, so listeners never hear of a request that
        // was not made.
        EXPECT_EQ(adapter.events, c.reached ? std::vector<AdEvent>{c.event} : std::vector<AdEvent>{});
    }
}

TEST(AdBase, IdsAndPrioritiesComeFromTheGroupsNamedAfterTheAdapter) {
    AdsTest::World world;
    // Entries are matched by the adapter's name plus a suffix for the format, such as alpha_b for
    // the banner. The beta_b entry in the next group belongs to another adapter and must not
    // affect the 7 read for alpha.
    world.Configure({{"alpha_ids", "alpha_b=B1;alpha_f=F1;alpha_v=V1;alpha_rf=RF1;app_key=secret-key"},
                     {"banner_opts", "alpha_b=7;beta_b=9"},
                     {"full_opts", "alpha_f=x"},
                     {"video_opts", "alpha_v=0"},
                     {"ad_opts", "retry_times=4;retry_interval=12"}});
    Initialised adapter(world);
    const QX::AdBase& ad = adapter.ad;
    EXPECT_EQ(ad.idBanner, "B1");
    EXPECT_EQ(ad.idInterstitail, "F1");
    EXPECT_EQ(ad.idVideo, "V1");
    EXPECT_EQ(ad.idRVInti, "RF1");
    // The group has no rectangle entry, so this id stays empty while the others are filled.
    EXPECT_EQ(ad.idRectangle, "");
    EXPECT_EQ(ad.appKey, "secret-key");
    EXPECT_EQ(ad.priorityBanner, 7);
    EXPECT_EQ(ad.priorityInterstitial, 0) << "a non-integer keeps the previous value";
    EXPECT_EQ(ad.priorityVideo, 0);
    EXPECT_EQ(ad.retryTimes, 4);
    EXPECT_EQ(ad.GetRetryInterval(), 12);
    EXPECT_TRUE(world.log.Has("AdIds idBanner:B1,idInterstitail:F1,idVideo:V1,idRectangle:,idRVInti:RF1"));
    // The app key is read from the same group as the ids but must stay out of the line that logs
    // them.
    EXPECT_FALSE(world.log.Has("secret-key"));
    EXPECT_FALSE(world.log.Has("GetAdIds get ad ids failed."));

    // Deactivating works through the priority: at zero, banner requests are refused by the same
    // rule as for an adapter configured with 0.
    adapter.ad.SetActive(false);
    EXPECT_EQ(ad.priorityBanner, 0);
    EXPECT_TRUE(world.log.Has("alpha SetActive False"));
}

TEST(AdBase, AnAbsentIdGroupIsLoggedOnceAndKeepsEmptyIds) {
    AdsTest::World world;
    world.Configure({});
    Initialised adapter(world);
    // Init must report the missing group exactly once, not once for each id it fails to find.
    EXPECT_EQ(world.log.Count("alpha GetAdIds get ad ids failed."), 1);
    EXPECT_EQ(adapter.ad.idBanner, "");
    EXPECT_EQ(adapter.ad.retryTimes, 0) << "the configuration's 0 replaces the adapter's own 5";
}

TEST(AdBase, RetryRuleFollowsTheConfiguredTimes) {
    struct Case {
        const char* adOpts;
        std::vector<bool> canRetryAfterEachFailure;
    };
    // Each answer is taken before the next failure, so entry i is the answer after i failures.
    // With retry_times=2 the counts 0 and 1 allow a retry and 2 does not. An adapter that asks
    // only after a failure thus gets one retry, two loads in all.
    const Case cases[] = {
        {"", {false, false}},
        {"retry_times=2", {true, true, false}},
    };
    for (const Case& c : cases) {
        AdsTest::World world;
        world.Configure({{"ad_opts", c.adOpts}});
        Initialised adapter(world);
        std::vector<bool> answers;
        for (std::size_t i = 0; i < c.canRetryAfterEachFailure.size(); ++i) {
            answers.push_back(adapter.ad.CanRetryIntiReq());
            adapter.ad.OnIntiLoadFailed("no fill");
        }
        EXPECT_EQ(answers, c.canRetryAfterEachFailure) << c.adOpts;
    }
}

TEST(AdBase, FailuresClearTheLoadedFlagRaiseTheirEventAndCount) {
    AdsTest::World world;
    world.Configure({});
    Initialised adapter(world);
    QX::AdBase& ad = adapter.ad;
    // Set by hand, since no load ran here; otherwise the checks below could not tell a cleared
    // flag from one that was never set.
    ad.interstitialLoaded = true;
    ad.bannerLoaded = true;
    ad.OnIntiLoadFailed("no fill");
    ad.OnBannerLoadFailed("timeout");
    ad.OnRewardVideoFailed("network");
    EXPECT_FALSE(ad.interstitialLoaded);
    EXPECT_FALSE(ad.bannerLoaded);
    // Each format keeps its own count, so one failure of each leaves all three at 1 instead of
    // adding up.
    EXPECT_EQ(ad.interstitialRetry, 1);
    EXPECT_EQ(ad.bannerRetry, 1);
    EXPECT_EQ(ad.rewardVideoRetry, 1);
    EXPECT_EQ(adapter.events, (std::vector<AdEvent>{AdEvent::interstitial_failed, AdEvent::banner_failed,
                                                    AdEvent::rewardvideo_failed}));
    EXPECT_TRUE(world.log.Has("alpha interstitial OnAdFailedToLoad error: no fill"));
    EXPECT_TRUE(world.log.Has("alpha RequestBanner OnAdFailedToLoad error: timeout"));
}

TEST(AdBase, DebugLogIsSilentWhenSwitchedOffAndEventsWithoutACallbackAreDropped) {
    AdsTest::World world;
    // Never initialised, so it has no event callback and Raise has nobody to tell.
    FakeAdapter ad("alpha");
    ad.debugLog = false;
    ad.DebugLog("quiet please");
    ad.Raise(AdEvent::banner_loaded);  // no callback: nothing happens
    EXPECT_FALSE(world.log.Has("quiet please"));
    // The switch is consulted on each call, so turning it back on takes effect at once without
    // initialising the adapter.
    ad.debugLog = true;
    ad.DebugLog("hello");
    EXPECT_TRUE(world.log.Has("[QX.AdBase] alpha hello"));
}

TEST(AdBase, EventNamesMatchTheirValues) {
    EXPECT_EQ(QX::ToString(AdEvent::banner_request), "banner_request");
    EXPECT_EQ(QX::ToString(AdEvent::rewardvideo_closed), "rewardvideo_closed");
    // Pins the number as well as the name: adding or removing an enumerator earlier in the list
    // would shift it and fail here.
    EXPECT_EQ(static_cast<int>(AdEvent::rewardvideo_closed), 20);
    EXPECT_EQ(QX::ToString(AdEvent::mediation_inited), "mediation_inited");
    EXPECT_EQ(QX::ToString(AdEvent::banner_is_show), "banner_is_show");
    // A value outside the enumeration gets a fixed name, so logging an unexpected event still
    // gives readable text.
    EXPECT_EQ(QX::ToString(static_cast<AdEvent>(99)), "undefined");
}
