// SPDX-License-Identifier: MIT
// The stand-in networks behind the real adapters and scheduler: loads by fill rate and
// latency on their own thread, the test adverts in the ad canvas, paid impressions, the
// debugger, and the settings they read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AdaptersTestSupport.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "sdk/adapters/SimulatedAdViews.h"
#include "sdk/adapters/SimulatedAdapters.h"
#include "sdk/adapters/SimulatedDispatcher.h"
#include "sdk/adapters/SimulatedMediation.h"
#include "sdk/adapters/SimulatedPreBid.h"
#include "sdk/core/DefaultConfig.h"

using AdsTest::Options;
using QX::AdEvent;
using QX::SimulatedMediation;
using QX::SimulatedNetworkSettings;

namespace {

namespace Views = QX::SimulatedAdViews;

// The scheduler over "maxmam" on the stand-ins; time moves only through Advance, which
// waits for the networks' threads after every frame so each run is the same.
class SimWorld : public AdsTest::World {
public:
    explicit SimWorld(const std::string& simOpts, const std::string& adOpts = "") {
        Options options = AdaptersTest::MaxOptions("maxmam");
        options["sim_opts"] = simOpts;
        if (!adOpts.empty()) options["ad_opts"] = adOpts;
        Configure(options);
        Sdk().Init(&canvas, &QX::CreateSimulatedAdapter, true);
        adapter = dynamic_cast<QX::AdMaxMAmazon*>(Sdk().FindAd("maxmam"));
        mediation = adapter ? dynamic_cast<SimulatedMediation*>(adapter->Sdk()) : nullptr;
        preBid = adapter ? dynamic_cast<QX::SimulatedPreBid*>(adapter->PreBid()) : nullptr;
    }

    void Advance(double seconds) {
        // Counts 60 frames to a second and rounds to the nearest whole frame: 0.9 gives 54 frames
        // and 0.1 gives 6.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            EXPECT_TRUE(preBid->Dispatcher().WaitIdle());
            EXPECT_TRUE(mediation->Dispatcher().WaitIdle());
        }
    }

    engine::Object* Find(const char* name) { return engine->GetScene().Find(name); }
    // A missing child or a child without a Text gives an empty string, so the caller's comparison
    // fails with a readable message instead of a null access.
    std::string TextOf(engine::Object& object, const char* child) {
        engine::Object* found = object.Find(child);
        engine::Text* text = found ? found->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
    // Expects a dialog with a close button; adverts and the debugger both have one under the same
    // name.
    void Press(engine::Object& dialog) { dialog.Find(Views::CLOSE)->GetComponent<engine::Button>()->Click(); }

    QX::AdMaxMAmazon* adapter = nullptr;
    SimulatedMediation* mediation = nullptr;
    QX::SimulatedPreBid* preBid = nullptr;
};

// Equal latency bounds make each load take 0.5 seconds, and full fill lets it succeed. With the
// one-second start, first loads are due well before the 2.5 seconds that most tests wait.
constexpr const char* ALWAYS_FILL =
    "fill=100;latency_min=0.5;latency_max=0.5;init_delay=1;seed=7;reward_seconds=3";

}  // namespace

TEST(SimulatedNetwork, AdsLoadAfterTheStartAndAnInterstitialIsALabelledTestAdvertWithAClose) {
    SimWorld world(ALWAYS_FILL);
    ASSERT_NE(world.mediation, nullptr);
    QX::AdSdk& sdk = world.Sdk();
    std::vector<double> revenues;
    QX::Messenger::AddListener<std::string, QX::MediationAdInfo>(
        QX::AdMaxM::Msg_AdAdMax_OnPaidEvent,
        [&](std::string, QX::MediationAdInfo info) { revenues.push_back(info.revenue); });

    // 54 frames stay just short of the one-second init_delay, so no ad may have been requested
    // yet.
    world.Advance(0.9);
    EXPECT_FALSE(sdk.IsRequestAd()) << "the mediation SDK is still starting";
    // Brings the total to 2.9 seconds, enough for the start at 1 and the 0.5-second loads after
    // it.
    world.Advance(2);
    EXPECT_TRUE(sdk.IsMediationInited());
    EXPECT_TRUE(sdk.IsInterstitialReady());
    EXPECT_TRUE(sdk.IsVideoReady());
    engine::Object* banner = world.Find(Views::BANNER);
    ASSERT_NE(banner, nullptr) << "banners show by themselves once loaded";
    EXPECT_EQ(banner->Transform().anchorMax.y, 0) << "at the bottom";
    EXPECT_EQ(world.TextOf(*banner, "Label"), "Test banner · B");

    bool closed = false;
    ASSERT_TRUE(sdk.ShowSmartInterstitial(1, {}, [&] { closed = true; }));
    world.Advance(0.1);
    engine::Object* advert = world.Find(Views::ADVERT);
    ASSERT_NE(advert, nullptr);
    // The advert sits two levels below the ad canvas, inside a parent of its own.
    EXPECT_EQ(advert->Parent()->Parent(), &world.canvas);
    EXPECT_EQ(world.TextOf(*advert, "Title"), "TEST ADVERT");
    EXPECT_EQ(sdk.Showing(), QX::AdSdk::ShowingAd::Interstitial);
    EXPECT_EQ(sdk.ShownInterstitials(), 1);

    world.Press(*advert);
    world.Advance(0.1);
    EXPECT_TRUE(closed);
    EXPECT_EQ(world.Find(Views::ADVERT), nullptr);
    EXPECT_EQ(sdk.Showing(), QX::AdSdk::ShowingAd::None);
    // Longer than the 0.5-second latency, so the load that follows the close has time to finish.
    world.Advance(1);
    EXPECT_TRUE(sdk.IsInterstitialReady()) << "the next one is loaded after the close";

    // Only shown ads pay: the rewarded video is loaded but never shown, and the reloaded
    // interstitial has not been displayed, so neither adds an entry.
    ASSERT_EQ(revenues.size(), 2u) << "the banner's and the interstitial's impressions";
    for (double r : revenues) EXPECT_TRUE(r >= 0.001 && r <= 0.02) << r;
    const auto units = world.mediation->Units();
    // One unit each for the banner, the interstitial and the rewarded video. The interstitial has
    // loaded twice by now, yet its count of extras stays at 1.
    ASSERT_EQ(units.size(), 3u);
    for (const auto& unit : units)
        EXPECT_EQ(unit.extras, 1) << unit.adUnitId << ": the first loads carry a bid";
}

TEST(SimulatedNetwork, ARewardedAdvertPaysOnlyOnceItsCountdownIsOver) {
    struct Case {
        double closeAfter;
        bool earned;
    };
    // The countdown runs for 3 seconds, so closing after 1 second forfeits the reward and closing
    // after 3.5 seconds earns it.
    const Case cases[] = {{1, false}, {3.5, true}};
    for (const Case& c : cases) {
        SimWorld world(ALWAYS_FILL);
        world.Advance(2.5);
        // A list instead of a flag, so a callback that comes twice or not at all fails the
        // comparison too.
        std::vector<bool> results;
        world.Sdk().ShowRewardedVideo([&](bool earned) { results.push_back(earned); });
        world.Advance(c.closeAfter);
        engine::Object* advert = world.Find(Views::ADVERT);
        ASSERT_NE(advert, nullptr);
        // Read before the press, because closing takes the advert and its texts out of the scene.
        const std::string countdown = world.TextOf(*advert, Views::COUNTDOWN);
        EXPECT_EQ(countdown.starts_with("Reward earned"), c.earned) << countdown;
        world.Press(*advert);
        world.Advance(0.2);
        EXPECT_EQ(results, std::vector<bool>{c.earned}) << "closed after " << c.closeAfter;
        // The video counts as shown whether or not the reward was earned.
        EXPECT_EQ(world.Sdk().ShownRewardedVideos(), 1);
    }
}

TEST(SimulatedNetwork, WithoutFillNothingIsReadyAndLoadsRetryByTheRule) {
    SimWorld world("fill=0;latency_min=0.2;latency_max=0.2;init_delay=0.5;bid_fill=0",
                   "banner_on=1;full_on=1;rewardedvideo_on=1;mediation=1;retry_times=2;retry_interval=2");
    // Leaves room for one load more than the rule allows: 0.5 to start, 0.2 to fail, 2 to wait,
    // 0.2 to fail and 2 to wait come to 4.9 seconds. A third load would show up in the counts
    // below.
    world.Advance(6);
    QX::AdSdk& sdk = world.Sdk();
    EXPECT_FALSE(sdk.IsInterstitialReady());
    EXPECT_FALSE(sdk.IsVideoReady());
    EXPECT_FALSE(sdk.ShowSmartInterstitial(1));
    // The refused show reports exactly one error. The failed loads before it must not add any to
    // this list.
    EXPECT_EQ(world.errors, std::vector<QX::AdSdkError>{QX::AdSdkError::interstitial_show_nofill});
    for (const auto& unit : world.mediation->Units()) {
        SCOPED_TRACE(unit.adUnitId);
        EXPECT_EQ(unit.fills, 0);
        // Banners are only counted; the others retry once (2 allows one after the first failure).
        EXPECT_EQ(unit.loads, unit.format == "BANNER" ? 1 : 2);
    }
    EXPECT_EQ(world.Find(Views::BANNER), nullptr);
}

TEST(SimulatedNetwork, TheDebuggerListsTheUnitsAndTheirStates) {
    SimWorld world(ALWAYS_FILL);
    world.Advance(2.5);
    world.adapter->ShowMediationDebugger();
    world.Advance(0.1);
    engine::Object* dialog = world.Find("MediationDebugger");
    ASSERT_NE(dialog, nullptr);
    const std::string body = world.TextOf(*dialog, Views::BODY);
    EXPECT_NE(body.find("initialised"), std::string::npos) << body;
    EXPECT_NE(body.find("INTER F: ready"), std::string::npos) << body;
    EXPECT_NE(body.find("REWARDED V: ready"), std::string::npos) << body;
    // The banner alone is marked as on screen, because it shows itself once loaded while the other
    // two formats wait for a call.
    EXPECT_NE(body.find("BANNER B: ready (on screen)"), std::string::npos) << body;
    world.Press(*dialog);
    world.Advance(0.1);
    EXPECT_EQ(world.Find("MediationDebugger"), nullptr);
}

TEST(SimulatedNetwork, TheShippedConfigurationShowsAdsInANormalRhythm) {
    // The environment variable takes precedence over the path set at build time, so the test can
    // also run against a source tree elsewhere.
    const char* source = std::getenv("SOLITAIRE_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : QX_TEST_SOURCE_DIR) + "/resources/Text/default.txt");
    ASSERT_TRUE(in);
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    // A fixed seed, so the run is the same every time; everything else as shipped.
    const auto seed = text.find("seed=0");
    // Must come before the replacement, since replace throws when given npos as its position. It
    // also makes the test fail clearly if the shipped text stops containing "seed=0".
    ASSERT_NE(seed, std::string::npos);
    text.replace(seed, 6, "seed=3");

    AdsTest::World world;
    // Written into the world's resources before the configuration is initialised, so that
    // DefaultConfig finds this text.
    world.dir.Write("res/Text/default.txt", text);
    QX::AdConfig::remoteConfigMode = QX::RemoteMode::Local;
    std::vector<std::unique_ptr<QX::RemoteConfigProvider>> providers;
    providers.push_back(std::make_unique<QX::DefaultConfig>());
    QX::AdConfig::Instance()->Init(std::move(providers));
    QX::AdSdk& sdk = world.Sdk();
    sdk.Init(&world.canvas, &QX::CreateSimulatedAdapter, true);
    auto* adapter = dynamic_cast<QX::AdMaxMAmazon*>(sdk.FindAd("maxmam"));
    ASSERT_NE(adapter, nullptr);
    auto* mediation = dynamic_cast<SimulatedMediation*>(adapter->Sdk());
    auto* preBid = dynamic_cast<QX::SimulatedPreBid*>(adapter->PreBid());
    // Runs 480 frames, which is 8 seconds, waiting for both network threads after each as
    // SimWorld::Advance does. The assertions end the test at the first failed wait.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        world.Frames(1);
        ASSERT_TRUE(preBid->Dispatcher().WaitIdle());
        ASSERT_TRUE(mediation->Dispatcher().WaitIdle());
    }
    EXPECT_TRUE(sdk.IsVideoReady());
    EXPECT_NE(sdk.CurrentBanner(), nullptr);
    std::vector<int> shownAt;
    // No frame runs between the calls, so the ads loaded are the same for all three games. Games 1
    // and 2 must therefore be refused by the configured pacing, and only game 3 shows an advert.
    for (int game = 1; game <= 3; ++game)
        if (sdk.ShowSmartInterstitial(game)) shownAt.push_back(game);
    EXPECT_EQ(shownAt, std::vector<int>{3});
}

TEST(SimulatedNetwork, SettingsComeFromTheConfigurationWithinRange) {
    struct Case {
        const char* options;
        int fill;
        double latencyMin;
        double latencyMax;
        double reward;
    };
    // Taken from a default-constructed object, so the rows that expect a fallback keep working
    // when a default changes.
    const SimulatedNetworkSettings defaults;
    // Out-of-range numbers are clamped: a fill of 150 becomes 100 and -5 becomes 0, a latency of
    // -3 becomes 0, and a reward of 1e9 becomes 600. Text that is not a number, such as "x", keeps
    // the default. A maximum below the minimum is raised to it, so 3 and 1 give 3 and 3.
    const Case cases[] = {
        {"", defaults.fillPercent, defaults.latencyMin, defaults.latencyMax, defaults.rewardSeconds},
        {"fill=55;latency_min=1;latency_max=4;reward_seconds=8", 55, 1, 4, 8},
        {"fill=150;latency_min=-3;latency_max=x", 100, 0, defaults.latencyMax, defaults.rewardSeconds},
        {"latency_min=3;latency_max=1", defaults.fillPercent, 3, 3, defaults.rewardSeconds},
        {"fill=-5;reward_seconds=1e9", 0, defaults.latencyMin, defaults.latencyMax, 600},
    };
    for (const Case& c : cases) {
        const auto s = SimulatedNetworkSettings::FromOptions(QX::AdConfig::ParserParams2Dict(c.options));
        SCOPED_TRACE(c.options);
        EXPECT_EQ(s.fillPercent, c.fill);
        EXPECT_DOUBLE_EQ(s.latencyMin, c.latencyMin);
        EXPECT_DOUBLE_EQ(s.latencyMax, c.latencyMax);
        EXPECT_DOUBLE_EQ(s.rewardSeconds, c.reward);
    }
}

TEST(SimulatedDispatcher, JobsRunOnTheNetworkThreadInDueOrderAndNotBeforeTheirTime) {
    AdsTest::World world;
    std::mutex mutex;
    std::vector<std::string> ran;
    // Stays true only while every job runs off the main thread; a single one on it turns the flag
    // false for good.
    bool offMain = true;
    // Declared after the mutex, the list and the flag, so it is destroyed before them. Its jobs
    // hold references to all three.
    QX::SimulatedDispatcher dispatcher("test");
    const auto mainId = std::this_thread::get_id();
    // Builds a job that records its name. The name is captured by value because the parameter is
    // gone by the time the job runs, while the shared state is captured by reference and changed
    // under the lock.
    const auto job = [&](std::string name) {
        return [&, name] {
            std::lock_guard lock(mutex);
            ran.push_back(name);
            offMain = offMain && std::this_thread::get_id() != mainId;
        };
    };
    dispatcher.Post(1.0, job("late"));
    dispatcher.Post(0.5, job("early"));
    // Due at the same moment as "early", so the order of posting has to decide between them.
    dispatcher.Post(0.5, job("early too"));
    // Posts from a third thread and joins it before the first frame, so the job is certainly
    // queued when time starts to move.
    std::thread([&] { dispatcher.Post(0, job("now")); }).join();
    auto advance = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            world.Frames(1);
            // A failed assertion leaves only this lambda, not the test, which then goes on to the
            // comparisons below.
            ASSERT_TRUE(dispatcher.WaitIdle());
        }
    };
    // The three steps end at 0.1, 0.6 and 1.1 seconds, each just past the due times 0, 0.5 and
    // 1.0.
    advance(0.1);
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    advance(0.5);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "early", "early too"}));
    advance(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "early", "early too", "late"}));
    EXPECT_TRUE(offMain);
    dispatcher.Post(1, job("dropped"));  // dropped with the dispatcher
}
