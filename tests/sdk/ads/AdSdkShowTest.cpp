// SPDX-License-Identifier: MIT
// Full-screen ads of the scheduler: pacing, the weighted choice, exclusion, the ad-break
// screen, rewarded results, readiness, the ad on resume and the self-promotion hooks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/Clock.h"
#include "sdk/ads/AdSelfBase.h"
#include "sdk/ads/RateController.h"

using AdsTest::Options;
using AdsTest::World;
using QX::AdEvent;
using QX::AdSdk;

namespace {

// The options are taken by value, so the caller's map is untouched and several cases can start
// from the same base.
Options WithFull(const std::string& fullOpts, Options options = AdsTest::BaseOptions()) {
    options["full_opts_extra"] = fullOpts;
    return options;
}

// Both adapters loaded with everything.
void LoadAll(World& world) {
    // Only the readiness flags change here and no load event is raised, so the scheduler learns of
    // these ads by asking the adapters.
    for (const char* name : {"alpha", "beta"}) {
        AdsTest::FakeAdapter& ad = world.Ad(name);
        ad.interstitialReady = ad.videoReady = ad.rvintiReady = ad.bannerReady = true;
    }
}

// Summed over both adapters because the choice between them is a weighted draw; a test that asks
// whether an ad was shown must not depend on which one won.
int InterstitialsShown(World& world) {
    return world.Ad("alpha").Count("show interstitial") + world.Ad("beta").Count("show interstitial");
}

}  // namespace

// An interval of N accepts the calls whose number is a multiple of N: with times=3, calls 1 and 2
// are refused and 3 is shown, then 6 and 9. An interval of 0 means no interstitial at all, so it
// has to be caught before any division by it.
TEST(AdSdkShow, CountPacingShowsAtEveryMultipleOfTheInterval) {
    struct Case {
        const char* fullOpts;
        std::vector<int> shownAt;
    };
    const Case cases[] = {
        {"times=3", {3, 6, 9}},
        {"times=0", {}},
        {"times=1", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        World world;
        AdSdk& sdk = world.Start(WithFull(c.fullOpts));
        LoadAll(world);
        std::vector<int> shownAt;
        for (int times = 1; times <= 9; ++times)
            if (sdk.ShowSmartInterstitial(times)) shownAt.push_back(times);
        // The return value says a show was accepted; the frame gives it time to reach the adapter,
        // where the second expectation counts it.
        world.Frames(1);
        EXPECT_EQ(shownAt, c.shownAt) << c.fullOpts;
        EXPECT_EQ(InterstitialsShown(world), static_cast<int>(c.shownAt.size())) << c.fullOpts;
    }
}

// The cooldown counts from the last shown ad. With cd=60 a second try after 30 s is refused and
// one after 61 s passes; with cd=0 a single second is enough. A new World per case keeps one
// case's cooldown from reaching the next.
TEST(AdSdkShow, CooldownPacingRefusesWithinTheCooldownOfTheLastShown) {
    struct Case {
        const char* fullOpts;
        double secondTryAfter;
        bool secondShown;
    };
    const Case cases[] = {
        {"full_mode=1;cd=60", 30, false},
        {"full_mode=1;cd=60", 61, true},
        {"full_mode=1;cd=0", 1, true},
    };
    for (const Case& c : cases) {
        World world;
        AdSdk& sdk = world.Start(WithFull(c.fullOpts));
        LoadAll(world);
        EXPECT_TRUE(sdk.ShowSmartInterstitial(1)) << "the first of the run is never held back";
        world.engine->RunFor(c.secondTryAfter);
        EXPECT_EQ(sdk.ShowSmartInterstitial(2), c.secondShown) << c.fullOpts << " after " << c.secondTryAfter;
    }
}

TEST(AdSdkShow, WeightedChoiceFollowsTheDrawsOfEachKind) {
    // alpha weighs 1 and beta 3 for both kinds (BaseOptions); interstitials compare >= the draw,
    // rewarded videos > the draw.
    struct Case {
        int draw;
        const char* interstitial;
        const char* video;
    };
    // Draw 1 tells the two comparisons apart. For interstitials alpha's weight passes, 1 >= 1, but
    // for videos 1 > 1 fails and beta is taken. Out of the four draws alpha thus gets two
    // interstitials but one video.
    const Case cases[] = {
        {0, "alpha", "alpha"}, {1, "alpha", "beta"}, {2, "beta", "beta"}, {3, "beta", "beta"}};
    World world;
    AdSdk& sdk = world.Start();
    LoadAll(world);
    int draw = 0;
    std::vector<int> asked;
    // The lambda reads draw by reference, so each case sets the next result by assigning the
    // variable, and the limits it is asked for are kept for the check below.
    sdk.randomInt = [&](int max) {
        asked.push_back(max);
        return draw;
    };
    for (const Case& c : cases) {
        draw = c.draw;
        EXPECT_EQ(sdk.GetShowInterstitialItem({})->ToString(), c.interstitial) << "draw " << c.draw;
        EXPECT_EQ(sdk.GetShowRewardVideo()->ToString(), c.video) << "draw " << c.draw;
    }
    // Four cases with one draw for each of the two kinds make 8 entries, each the total weight 1 +
    // 3 = 4.
    EXPECT_EQ(asked, std::vector<int>(8, 4)) << "draws are taken from 0 to the total weight - 1";
    EXPECT_TRUE(world.log.Has("ad = beta, IsInterstitalLoaded = True, InterstitalPriority = 3, total = 4"));
}

TEST(AdSdkShow, AnExcludedAdapterIsNeverChosen) {
    World world;
    AdSdk& sdk = world.Start();
    world.Ad("alpha").interstitialReady = true;
    bool closed = false;
    // Alpha is the one adapter with an ad, so excluding it leaves no candidate: the call returns
    // false and reports a nofill instead of falling back to the excluded adapter.
    EXPECT_FALSE(sdk.ShowInterstitial({"alpha"}, [&] { closed = true; }));
    EXPECT_EQ(world.errors, std::vector<QX::AdSdkError>{QX::AdSdkError::interstitial_show_nofill});
    world.Frames(1);
    EXPECT_EQ(InterstitialsShown(world), 0);
    EXPECT_TRUE(sdk.ShowInterstitial({"beta"}, {}));
    world.Frames(1);
    EXPECT_EQ(world.Ad("alpha").Count("show interstitial"), 1);
    // This close belongs to the second request, which came with an empty callback. If the refused
    // request had left its own behind, it would run here.
    world.Ad("alpha").Raise(AdEvent::interstitial_closed);
    world.Frames(1);
    EXPECT_FALSE(closed) << "a refused request's callback never runs at a later close";
}

// The rating gate covers ShowSmartInterstitial, ShowBanner and IsInterstitialReady. A rewarded
// video is shown in both passes.
TEST(AdSdkShow, AdAfterRateHoldsInterstitialsAndBannersButNotRewardedVideos) {
    for (const bool rated : {false, true}) {
        World world;
        Options options = AdsTest::BaseOptions();
        options["app_opts"] = "ad_after_rate=1";
        AdSdk& sdk = world.Start(options);
        QX::RateController::Instance()->SetRated(rated);
        LoadAll(world);
        bool result = false;
        // Call number 3 fits the base options' pacing, as the rated pass shows, so a refusal in
        // the other pass comes from the rating alone.
        EXPECT_EQ(sdk.ShowSmartInterstitial(3), rated);
        sdk.ShowBanner();
        EXPECT_EQ(sdk.CurrentBanner() != nullptr, rated);
        EXPECT_EQ(sdk.IsInterstitialReady(), rated);
        sdk.ShowRewardedVideo([&](bool earned) { result = earned; });
        world.Frames(1);
        const int videos = world.Ad("alpha").Count("show video") + world.Ad("beta").Count("show video");
        EXPECT_EQ(videos, 1) << "rated " << rated;
        // Holding an ad back for the rating is not a failure to fill, so nothing may be reported
        // in either pass.
        EXPECT_TRUE(world.errors.empty());
    }
}

// The time limit is 10 minutes and includes the limit itself: 9 gives nothing, 10 gives an ad.
// Mode 2 prefers a loaded video and falls back to an interstitial, mode 1 shows an interstitial
// even when a video is loaded, mode 3 calls the hook and mode 0 does nothing.
TEST(AdSdkShow, TheAdOnResumeFollowsTheTimeAwayAndTheMode) {
    struct Case {
        const char* what;
        const char* resumeAd;
        double minutesAway;
        bool videoLoaded;
        bool blockedByAd;
        const char* expected;  // "interstitial", "video", "open" or ""
    };
    const Case cases[] = {
        {"9 minutes", "2", 9, false, false, ""},
        {"10 minutes, no video", "2", 10, false, false, "interstitial"},
        {"10 minutes, a video", "2", 10, true, false, "video"},
        {"interstitial mode", "1", 12, true, false, "interstitial"},
        {"app-open hook", "3", 10, false, false, "open"},
        {"switched off", "0", 60, true, false, ""},
        {"an ad of ours caused the pause", "1", 60, true, true, ""},
    };
    for (const Case& c : cases) {
        World world(1.0);  // long pauses in few frames
        Options options = AdsTest::BaseOptions();
        options["app_opts"] = std::string("resume_ad=") + c.resumeAd;
        world.Configure(options);
        AdSdk& sdk = *AdSdk::Instance();
        bool opened = false;
        sdk.adOpenShowCallback = [&] { opened = true; };
        sdk.Init(&world.canvas, world.Factory(), true);
        // An interstitial is ready in every case, so the empty results and the hook case show that
        // the scheduler held it back, not that there was none to show.
        world.Ad("beta").interstitialReady = true;
        world.Ad("beta").videoReady = c.videoLoaded;
        // Done before the pause, as for an ad that itself sends the game to the background; even
        // 60 minutes away must then bring no second ad.
        if (c.blockedByAd) sdk.SetShowResumeAdState(false);

        world.engine->Pause(true);
        // Time has to go on counting while the engine is paused, since the time away is measured
        // over this stretch.
        world.engine->RunFor(c.minutesAway * 60);
        world.engine->Pause(false);
        world.engine->StepFrames(2);
        std::string shown;
        if (world.Ad("beta").Count("show interstitial") > 0) shown = "interstitial";
        if (world.Ad("beta").Count("show video") > 0) shown = "video";
        if (opened) shown = "open";
        EXPECT_EQ(shown, c.expected) << c.what;
    }
}

// The first event that settles the outcome answers the callback and uses it up. A finish answers
// true at once, so the close after it adds nothing; a close with no finish before it, a failed
// show or a failed load answers false.
TEST(AdSdkShow, ARewardedVideoReportsItsResultOnce) {
    struct Case {
        const char* what;
        std::vector<AdEvent> events;
        std::vector<bool> results;
        int completeMessages;
    };
    const Case cases[] = {
        {"watched to the end",
         {AdEvent::rewardvideo_opened, AdEvent::rewardvideo_finished, AdEvent::rewardvideo_closed},
         {true},
         0},
        {"closed early", {AdEvent::rewardvideo_opened, AdEvent::rewardvideo_closed}, {false}, 0},
        {"failed to show", {AdEvent::rewardvideo_show_failed}, {false}, 0},
        {"a load failure", {AdEvent::rewardvideo_failed}, {false}, 0},
        {"a second finish", {AdEvent::rewardvideo_finished, AdEvent::rewardvideo_finished}, {true}, 1},
    };
    for (const Case& c : cases) {
        World world;
        AdSdk& sdk = world.Start();
        int complete = 0;
        // The message stands in when no callback is waiting: in the last case the first finish
        // uses up the callback and the second one is announced here, giving one result and one
        // message.
        QX::Messenger::AddListener(AdSdk::MESSAGE_REWARDED_VIDEO_COMPLETE, [&] { ++complete; });
        world.Ad("beta").videoReady = true;
        std::vector<bool> results;
        sdk.ShowRewardedVideo([&](bool earned) { results.push_back(earned); });
        EXPECT_EQ(world.Ad("beta").Count("show video"), 1);
        // Blocked as soon as the video is requested, before its opened event, so a pause caused by
        // the ad does not bring another ad on return.
        EXPECT_FALSE(sdk.CanShowResumeAd());
        // The whole sequence is raised before the frame, so a single frame must work through the
        // events in the order they were raised.
        for (AdEvent e : c.events) world.Ad("beta").Raise(e);
        world.Frames(1);
        EXPECT_EQ(results, c.results) << c.what;
        EXPECT_EQ(complete, c.completeMessages) << c.what;
    }
}

TEST(AdSdkShow, ANewRewardedRequestReplacesThePendingCallbackAndNoVideoCallsNothing) {
    World world;
    AdSdk& sdk = world.Start();
    std::vector<std::string> results;
    // With no video loaded the caller hears nothing through the callback, only the nofill error
    // reaches the game. Rewarded interstitials differ: they answer false.
    sdk.ShowRewardedVideo([&](bool) { results.push_back("first"); });  // nothing loaded
    EXPECT_EQ(world.errors, std::vector<QX::AdSdkError>{QX::AdSdkError::rewardvideo_show_nofill});
    world.Ad("alpha").videoReady = true;
    sdk.ShowRewardedVideo([&](bool) { results.push_back("second"); });
    // One callback is held at a time. This request overwrites the second one, which is dropped
    // without an answer, so the finish below reaches the third alone.
    sdk.ShowRewardedVideo([&](bool e) { results.push_back(e ? "third true" : "third false"); });
    world.Ad("alpha").Raise(AdEvent::rewardvideo_finished);
    world.Ad("alpha").Raise(AdEvent::rewardvideo_closed);
    world.Frames(1);
    EXPECT_EQ(results, std::vector<std::string>{"third true"});
}

TEST(AdSdkShow, RewardedInterstitialsAnswerThroughTheirCallback) {
    World world;
    Options off = AdsTest::BaseOptions();
    // Replaces the whole ad_opts text, so the switch for rewarded interstitials is missing, and a
    // missing switch counts as off.
    off["ad_opts"] = "full_on=1";
    AdSdk& sdk = world.Start(off);
    std::vector<bool> results;
    sdk.ShowRewardInterstitial([&](bool v) { results.push_back(v); });
    EXPECT_EQ(results, std::vector<bool>{false}) << "switched off: false at once";

    World on;
    AdSdk& sdk2 = on.Start();
    std::vector<bool> results2;
    sdk2.ShowRewardInterstitial([&](bool v) { results2.push_back(v); });
    // The refusal comes inside the call, with no frame in between, so a game waiting for the
    // answer is not left hanging.
    EXPECT_EQ(results2, std::vector<bool>{false}) << "nothing loaded";
    EXPECT_EQ(on.errors, std::vector<QX::AdSdkError>{QX::AdSdkError::rewardinti_show_nofill});
    on.Ad("alpha").rvintiReady = true;
    EXPECT_TRUE(sdk2.IsRewardInterstitialReady());
    sdk2.ShowRewardInterstitial([&](bool v) { results2.push_back(v); });
    EXPECT_EQ(on.Ad("alpha").Count("show rvinti"), 1);
    on.Ad("alpha").Raise(AdEvent::rvinterstitial_finished);
    on.Ad("alpha").Raise(AdEvent::rvinterstitial_closed);
    on.Frames(1);
    // The false is from the earlier refusal. The finish and the close together add one true and no
    // second answer.
    EXPECT_EQ(results2, (std::vector<bool>{false, true}));
    // The close lifts the block on the resume ad again; without that, one shown ad would switch
    // resume ads off for the rest of the run.
    EXPECT_TRUE(sdk2.CanShowResumeAd());
}

// Timeline in seconds: the random delay ends at 2, the break screen then stands for 1, and the
// interstitial follows at 3. The checks at 1.9, 2.2 and 3.3 fall inside the delay, the screen's
// time and the time after the ad was shown.
TEST(AdSdkShow, TheAdBreakScreenShowsForASecondBeforeTheInterstitial) {
    World world;
    Options options = WithFull("times=1;delay=3");
    options["ad_break"] = "bet=1";
    AdSdk& sdk = world.Start(options);
    engine::Object* screen = nullptr;
    // The hook merely creates the object. Putting it under the canvas and switching it on and off
    // is the scheduler's part, as the checks below show.
    sdk.adBreakItemCallback = [&]() -> engine::Object* {
        screen = &world.engine->GetScene().CreateObject("AdBreak");
        return screen;
    };
    std::vector<int> delayMax;
    sdk.randomInt = [&](int max) {
        delayMax.push_back(max);
        return max == 3 ? 2 : max - 1;  // the delay draws 2 s; the choice picks beta
    };
    world.Ad("beta").interstitialReady = true;
    bool closed = false;
    ASSERT_TRUE(sdk.ShowSmartInterstitial(1, {}, [&] { closed = true; }));
    world.engine->RunFor(1.9);
    EXPECT_EQ(screen, nullptr) << "still in the random delay";
    world.engine->RunFor(0.3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Parent(), &world.canvas);
    EXPECT_TRUE(screen->IsActiveSelf());
    EXPECT_EQ(world.Ad("beta").Count("show interstitial"), 0);
    world.engine->RunFor(1.1);
    EXPECT_EQ(world.Ad("beta").Count("show interstitial"), 1);
    world.Frames(2);
    // The screen is deactivated and not destroyed, so the pointer is still good to read here.
    EXPECT_FALSE(screen->IsActiveSelf());
    // Both limits are 3 by coincidence: one is delay=3, the other the total weight of the choice,
    // which is beta's 3 alone because alpha has nothing loaded.
    EXPECT_EQ(delayMax, (std::vector<int>{3, 3}));

    world.Ad("beta").Raise(AdEvent::interstitial_closed);
    world.Frames(1);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(sdk.CanShowResumeAd());
}

TEST(AdSdkShow, ReadinessQueriesAndShownCounts) {
    World world;
    Options options = AdsTest::BaseOptions();
    options["ad_opts"] = "banner_on=1;full_on=1;rewardedvideo_on=0;rect_on=0";
    AdSdk& sdk = world.Start(options);
    LoadAll(world);
    // Leaves beta as the one adapter with a video, hence the count of 1 below.
    world.Ad("alpha").videoReady = false;
    EXPECT_FALSE(sdk.IsVideoReady()) << "rewarded videos are off";
    EXPECT_EQ(sdk.GetVideoReadyCount(), 1) << "counted whatever the switch";
    EXPECT_FALSE(sdk.IsRectangleReady());
    EXPECT_TRUE(world.log.Has("IsRectangleReady is showRectangle: false"));
    EXPECT_TRUE(sdk.IsInterstitialReady());
    EXPECT_TRUE(sdk.IsBannerReady());

    EXPECT_EQ(sdk.Showing(), AdSdk::ShowingAd::None);
    // No show was requested: the state and the shown counts follow the adapters' opened and closed
    // events, not the calls that ask for an ad.
    world.Ad("beta").Raise(AdEvent::interstitial_opened);
    world.Frames(1);
    EXPECT_EQ(sdk.Showing(), AdSdk::ShowingAd::Interstitial);
    world.Ad("beta").Raise(AdEvent::interstitial_closed);
    // Close and open fall into the same frame. Handled in order they end at Rewarded; the close
    // must not wipe out the opening that came after it.
    world.Ad("beta").Raise(AdEvent::rewardvideo_opened);
    world.Frames(1);
    EXPECT_EQ(sdk.Showing(), AdSdk::ShowingAd::Rewarded);
    EXPECT_EQ(sdk.ShownInterstitials(), 1);
    EXPECT_EQ(sdk.ShownRewardedVideos(), 1);
}

namespace {

// Has no content because just its address matters: it gives the tests a campaign pointer that is
// not null.
struct SelfAdCampaignStub {};

// A self-promotion adapter that has campaigns for some ids.
class SelfAd : public QX::AdSelfBase {
public:
    std::string ToString() const override { return "own"; }
    QX::SelfAdCampaign* TryGetAdCampaign(std::string_view id, bool portrait) override {
        asked.emplace_back(id);
        lastPortrait = portrait;
        // Null means no campaign for this id, which makes the scheduler go on to the next id in
        // its list.
        return id == "missing" ? nullptr : Campaign();
    }
    void ShowInterstitial(const QX::SelfAdCampaign&, std::string_view tracking) override {
        shown.emplace_back(tracking);
    }
    static QX::SelfAdCampaign* Campaign() {
        // Static, so the pointer stays valid for the whole run and nobody has to own or free it.
        static SelfAdCampaignStub stub;
        return reinterpret_cast<QX::SelfAdCampaign*>(&stub);
    }
    std::vector<std::string> asked;
    std::vector<std::string> shown;
    bool lastPortrait = false;
};

}  // namespace

// A call to GetRecommendCampaign walks the ids from the front, skips those without a campaign and
// moves the one it found to the end. From missing, a, b the first call finds a and leaves missing,
// b, a; the second finds b and leaves missing, a, b.
TEST(AdSdkShow, RecommendedCampaignsRotateThroughTheSelfPromotionAdapter) {
    World world;
    Options options = AdsTest::BaseOptions();
    options["ad_provider"] = "own=1;alpha=1";
    options["recommend_ads"] = "exe=1;ids=missing/a/b";
    world.Configure(options);
    AdSdk& sdk = *AdSdk::Instance();
    SelfAd* self = nullptr;
    sdk.Init(
        &world.canvas,
        [&](const std::string& name) -> std::unique_ptr<QX::AdBase> {
            if (name != "own") return std::make_unique<AdsTest::FakeAdapter>(name);
            auto made = std::make_unique<SelfAd>();
            // The raw pointer is taken before ownership passes to the scheduler; it can be used as
            // long as the scheduler keeps the adapter.
            self = made.get();
            return made;
        },
        true);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(sdk.SelfAdWrapper(), self);
    EXPECT_TRUE(sdk.IsShowSelfAd());
    EXPECT_EQ(sdk.RecommendAds(), (std::vector<std::string>{"missing", "a", "b"}));

    EXPECT_NE(sdk.GetRecommendCampaign(), nullptr);
    // No SetOrientation call has been made, so the scheduler asks for a portrait campaign.
    EXPECT_TRUE(self->lastPortrait);
    EXPECT_EQ(sdk.RecommendAds(), (std::vector<std::string>{"missing", "b", "a"}));
    sdk.GetRecommendCampaign();
    EXPECT_EQ(sdk.RecommendAds(), (std::vector<std::string>{"missing", "a", "b"}));
    // This overload takes a given campaign and goes straight to the self-promotion adapter, with
    // no weighted choice among the others.
    sdk.ShowInterstitial(*SelfAd::Campaign(), "icon");
    EXPECT_EQ(self->shown, std::vector<std::string>{"icon"});

    // The game's callback can veto self-promotion later on, although the options and the adapter
    // still allow it.
    sdk.checkShowSelfAdCallback = [] { return false; };
    EXPECT_FALSE(sdk.IsShowSelfAd());
}
