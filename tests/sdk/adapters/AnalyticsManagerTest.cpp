// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/adapters/AnalyticsManager.h"
#include "sdk/adapters/JsonLineAnalytics.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdsTestSupport.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/QXPrefs.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Mode = QX::AnalyticsAbstract::Mode;
using QX::AdEvent;

// A connector that notes every call as text.
class Recorder : public QX::AnalyticsAbstract {
public:
    // The list is held by reference and shared by all recorders of a test, so the order of calls
    // across connectors can be checked as well. The name in front tells the connectors apart.
    explicit Recorder(Mode mode, std::vector<std::string>& calls, std::string name)
        : mode(mode), calls(calls), name(std::move(name)) {}
    void Init() override { Note("init"); }
    void OnEvent(std::string_view e) override { Note(std::string(e)); }
    // std::to_string writes six decimals, so a value of 2.5 is noted as "=2.500000".
    void OnEvent(std::string_view e, float v) override { Note(std::string(e) + "=" + std::to_string(v)); }
    void OnEvent(std::string_view e, const Values& values) override {
        std::string text(e);
        for (const auto& [k, v] : values) text += " " + k + ":" + v;
        Note(text);
    }
    void OnAdEvent(std::string_view form, std::string_view action, std::string_view type) override {
        Note(std::string(form) + "/" + std::string(action) + "/" + std::string(type));
    }
    void OnRecommendEvent(std::string_view e, std::string_view v) override {
        Note("recommend " + std::string(e) + " " + std::string(v));
    }
    void OnPause() override { Note("pause"); }
    void OnResume() override { Note("resume"); }
    void SetCustomDimension01(std::string_view s) override { Note("dim01 " + std::string(s)); }
    Mode GetMode() const override { return mode; }

private:
    void Note(std::string text) { calls.push_back(name + ": " + text); }
    Mode mode;
    std::vector<std::string>& calls;
    std::string name;
};

// The world brings the engine, the stored preferences and the log that the dispatcher works with.
// The recorders write into calls, and ad is the adapter handed along with the ad events; its name
// "maxm" comes back as the last part of the recorded text.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    // Creates one recorder for each mode, named a, b, c in the order given, and hands their
    // ownership to the dispatcher. The list is cleared after Init, so a test sees just the calls
    // it caused and not the "init" entries.
    QX::AnalyticsManager& Start(std::vector<Mode> modes = {Mode::Firebase}) {
        QX::AnalyticsManager::Connectors connectors;
        char name = 'a';
        for (Mode mode : modes)
            connectors.push_back(std::make_unique<Recorder>(mode, calls, std::string(1, name++)));
        QX::AnalyticsManager& analytics = *QX::AnalyticsManager::Instance();
        analytics.Init(std::move(connectors));
        calls.clear();
        return analytics;
    }

    AdsTest::World world;
    AdsTest::FakeAdapter ad{"maxm"};
    std::vector<std::string> calls;
};

TEST_F(AnalyticsManagerTest, InitTakesTheConnectorsOnceHandsThemTheStoredDimensionsAndAnnouncesItself) {
    // The dimensions must be stored before Init, which reads them and passes them on right after
    // it has started the connector. The recorder notes dimension 01 alone, so the two empty lists
    // would leave no trace here in any case.
    QX::QXPrefs::SaveString(
        QX::AnalyticsManager::PrefsKey_CustomDimension,
        R"({"customDimension01":["day7"],"customDimension02":[],"customDimension03":[]})");
    int announced = 0;
    // The listener has to be in place before Init, because the announcement is made during that
    // call and no frame runs before the count is checked.
    QX::Messenger::AddListener(QX::AnalyticsManager::MESSAGE_ANALYTICS_INIT,
                               QX::Callback<>([&] { ++announced; }));
    QX::AnalyticsManager& analytics = *QX::AnalyticsManager::Instance();
    QX::AnalyticsManager::Connectors first;
    first.push_back(std::make_unique<Recorder>(Mode::Firebase, calls, "a"));
    analytics.Init(std::move(first));
    EXPECT_THAT(calls, ElementsAre("a: init", "a: dim01 day7"));
    EXPECT_TRUE(analytics.IsReady());
    EXPECT_EQ(announced, 1);

    QX::AnalyticsManager::Connectors second;
    second.push_back(std::make_unique<Recorder>(Mode::GA, calls, "b"));
    // A second Init changes nothing: the new connector is not taken, its start is not announced,
    // and the Firebase one stays the sole entry.
    analytics.Init(std::move(second));
    EXPECT_EQ(announced, 1);
    ASSERT_EQ(analytics.analyticsList.size(), 1u);
    EXPECT_EQ(analytics.analyticsList[0]->GetMode(), Mode::Firebase);
}

TEST_F(AnalyticsManagerTest, EventsGoToEveryConnectorOrToTheFirstOfTheirMode) {
    // The recorders are a and c for Firebase and b for GA. An event without a mode reaches all
    // three. With a mode it goes to the first match, so "Score" arrives at a but not at c, and
    // "Nobody" is dropped because no connector has the mode Umeng.
    QX::AnalyticsManager& analytics = Start({Mode::Firebase, Mode::GA, Mode::Firebase});
    analytics.OnEvent("Level_Start");
    // A single text value is sent as a set of values whose one key is the event name itself, hence
    // "Level_Replay:1207".
    analytics.OnEvent("Level_Replay", std::string_view("1207"));
    analytics.OnEvent("Score", 2.5f, Mode::Firebase);
    analytics.OnEvent("Only_GA", Mode::GA);
    analytics.OnEvent("Nobody", Mode::Umeng);
    EXPECT_THAT(calls, ElementsAre("a: Level_Start", "b: Level_Start", "c: Level_Start",
                                   "a: Level_Replay Level_Replay:1207", "b: Level_Replay Level_Replay:1207",
                                   "c: Level_Replay Level_Replay:1207", "a: Score=2.500000", "b: Only_GA"));

    calls.clear();
    world.log.Clear();
    // An empty set of values drops the whole event, name included, and leaves a log line instead.
    analytics.OnEvent("Level_Start", QX::AnalyticsManager::Values{});
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_TRUE(world.log.Has("OnEvent values is empty, eventName: Level_Start"));
}

TEST_F(AnalyticsManagerTest, AdEventsBecomeAFormAndAnAction) {
    QX::AnalyticsManager& analytics = Start();
    const struct {
        AdEvent event;
        const char* expected;  // form/action, or nothing
    } cases[] = {
        {AdEvent::banner_request, "ADBanner/Request"},
        {AdEvent::banner_loaded, "ADBanner/Loaded"},
        {AdEvent::banner_failed, "ADBanner/Fail"},
        {AdEvent::banner_click, "ADBanner/Click"},
        {AdEvent::banner_show, "ADBanner/Open"},
        {AdEvent::interstitial_request, "ADInterstitial/Request"},
        {AdEvent::interstitial_loaded, "ADInterstitial/Loaded"},
        {AdEvent::interstitial_failed, "ADInterstitial/Fail"},
        {AdEvent::interstitial_opened, "ADInterstitial/Open"},
        {AdEvent::interstitial_click, "ADInterstitial/Click"},
        {AdEvent::rewardvideo_request, "ADRewardVideo/Request"},
        {AdEvent::rewardvideo_loaded, "ADRewardVideo/Loaded"},
        {AdEvent::rewardvideo_failed, "ADRewardVideo/Fail"},
        {AdEvent::rewardvideo_click, "ADRewardVideo/Click"},
        {AdEvent::rewardvideo_opened, "ADRewardVideo/Open"},
        {AdEvent::rewardvideo_finished, "ADRewardVideo/Finished"},
        {AdEvent::interstitial_closed, nullptr},
        {AdEvent::rewardvideo_closed, nullptr},
        {AdEvent::mediation_inited, nullptr},
    };
    // Calls and log are cleared for each case, so what is found belongs to this event alone. The
    // trace names the event if a check fails inside the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(QX::ToString(c.event)));
        calls.clear();
        world.log.Clear();
        // The way they come: the scheduler's broadcast.
        QX::Messenger::Broadcast<QX::AdBase&, AdEvent>(QX::AdSdk::MESSAGE_ADSDK_EVENT, ad, c.event);
        // This first log line is written for every event in the table, also for those that have no
        // form and action. The "adForm" line and the call to the connector appear only where there
        // is a mapping.
        EXPECT_TRUE(world.log.Has("OnAdEvent : " + std::string(QX::ToString(c.event))));
        if (c.expected == nullptr) {
            EXPECT_THAT(calls, IsEmpty());
            EXPECT_FALSE(world.log.Has("OnAdEvent adForm"));
        } else {
            EXPECT_THAT(calls, ElementsAre(std::string("a: ") + c.expected + "/maxm"));
        }
    }
    world.log.Clear();
    // Called directly here rather than through the broadcast, to check the full text of the second
    // log line.
    analytics.OnAdEvent(ad, AdEvent::interstitial_opened);
    EXPECT_TRUE(world.log.Has("OnAdEvent adForm: ADInterstitial,adAction:Open,adType:maxm"));
}

TEST_F(AnalyticsManagerTest, SdkErrorsAndPromotionClicksBecomeEvents) {
    // The returned dispatcher is not needed, because the errors below reach it through the
    // messenger. Init must have run for that, since the recorder is handed over there.
    Start();
    const struct {
        QX::AdSdkError error;
        const char* expected;
    } cases[] = {
        {QX::AdSdkError::fetch_remoteconfig_error, "a: SdkError:Remoteconfig_Fetch"},
        {QX::AdSdkError::interstitial_show_nofill, "a: SdkError:ShowInti_Nofill"},
        {QX::AdSdkError::rewardvideo_show_nofill, "a: SdkError:ShowRewardVideo_Nofill"},
        {QX::AdSdkError::rewardinti_show_nofill, nullptr},
        {QX::AdSdkError::undefine, nullptr},
    };
    // Errors with no expected text must pass without any event, so the list is checked for being
    // empty as well.
    for (const auto& c : cases) {
        calls.clear();
        QX::Messenger::Broadcast<QX::AdSdkError>(QX::AdSdk::MESSAGE_ADSDK_ERROR_EVENT, c.error);
        if (c.expected == nullptr)
            EXPECT_THAT(calls, IsEmpty()) << QX::ToString(c.error);
        else
            EXPECT_THAT(calls, ElementsAre(c.expected)) << QX::ToString(c.error);
    }
    calls.clear();
    QX::AnalyticsManager& analytics = *QX::AnalyticsManager::Instance();
    // The dots are taken out of the package name before it is sent: "org.brimlow.lanterntiles"
    // arrives as "orgbrimlowlanterntiles". An empty name is still sent, which leaves the trailing
    // space in the second recorded text.
    analytics.OnAdRecommendEvent(QX::AnalyticsManager::AD_RECOMMEND_QUIT, "org.brimlow.lanterntiles");
    analytics.OnAdRecommendEvent(QX::AnalyticsManager::AD_RECOMMEND_ICON, "");
    EXPECT_THAT(calls, ElementsAre("a: recommend AD_RECOMMEND_QUIT orgbrimlowlanterntiles",
                                   "a: recommend AD_RECOMMEND_ICON "));
}

TEST_F(AnalyticsManagerTest, APauseKeepsNewCustomDimensionsForTheNextRun) {
    QX::AnalyticsManager& analytics = Start();
    // Setting the same value twice reaches the connector twice, but it is kept once in the stored
    // list, so the next run does not get duplicates.
    analytics.SetCustomDimension01("returning");
    analytics.SetCustomDimension01("returning");
    // The pause is the moment at which the dimensions must be in the preferences. The test reads
    // them back from there and not from the dispatcher.
    world.engine->Pause(true);
    world.engine->Pause(false);
    EXPECT_THAT(calls, ElementsAre("a: dim01 returning", "a: dim01 returning", "a: pause", "a: resume"));
    const auto stored =
        QX::QXPrefs::LoadFromJson<QX::GaCustomDimension>(QX::AnalyticsManager::PrefsKey_CustomDimension);
    ASSERT_TRUE(stored.has_value());
    EXPECT_THAT(stored->customDimension01, ElementsAre("returning"));
}

// Reads a file with one JSON object on each line. A blank or broken line makes the parser throw,
// which fails the test. The time differs from run to run, so its presence is checked and it is
// then removed, and the rest can be compared exactly.
std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    for (auto& line : lines) {
        EXPECT_TRUE(line.contains("time"));
        line.erase("time");
    }
    return lines;
}

TEST_F(AnalyticsManagerTest, TheFileConnectorWritesOneLinePerEventAndLeavesOutTheSdksOwnEvents) {
    const auto file = world.dir / "analytics.jsonl";
    // The flag switches the connector on; the second connector at the end of the test gets false.
    QX::JsonLineAnalytics connector(file, true);
    connector.Init();
    connector.OnEvent("Level_Start",
                      QX::AnalyticsAbstract::Values{{"mode", "Random_draw1"}, {"code", "99999"}});
    connector.OnEvent("UseMagicWand");
    connector.OnEvent("Score", 3.0f);
    // This name is missing from the expected lines: seven events go in and six lines come out.
    connector.OnEvent("Notification:NtfOn");
    // The form becomes the event name, the action the key and the ad type the value, as in
    // {"Open":"maxmam"}.
    connector.OnAdEvent("ADInterstitial", "Open", "maxmam");
    connector.OnRecommendEvent("AD_RECOMMEND_QUIT", "orgbrimlowlanterntiles");
    // The last argument is the receipt, which must not reach the file. The expected purchase line
    // has the item, currency, amount and price and nothing more.
    connector.OnBusinessEvent("coins_100", "USD", 1, "0.99", "secret-receipt");
    using nlohmann::json;
    EXPECT_THAT(
        JsonLines(file),
        ElementsAre(
            json::parse(R"({"event":"Level_Start","params":{"code":"99999","mode":"Random_draw1"}})"),
            json::parse(R"({"event":"UseMagicWand"})"),
            json::parse(R"({"event":"Score","params":{"Score":3.0}})"),
            json::parse(R"({"event":"ADInterstitial","params":{"Open":"maxmam"}})"),
            json::parse(
                R"({"event":"AD_RECOMMEND_QUIT","params":{"AD_RECOMMEND_QUIT":"orgbrimlowlanterntiles"}})"),
            json::parse(
                R"({"event":"purchase","params":{"itemId":"coins_100","currency":"USD","amount":1,"price":"0.99"}})")));

    // Without the services the connector takes nothing.
    const auto offFile = world.dir / "off.jsonl";
    QX::JsonLineAnalytics off(offFile, false);
    off.Init();
    off.OnEvent("Level_Start");
    // Switched off, the connector does not even create an empty file.
    EXPECT_FALSE(std::filesystem::exists(offFile));
}

}  // namespace
