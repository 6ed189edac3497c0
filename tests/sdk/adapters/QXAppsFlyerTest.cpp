// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "sdk/adapters/JsonLineAttributionSdk.h"
#include "sdk/adapters/QXAppsFlyer.h"
#include "sdk/adapters/QXTrackingAuthorizationBrigde.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdsTestSupport.h"
#include "sdk/core/Messenger.h"

namespace {

using QX::AdEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The attribution service as a list of what it was sent.
class RecordingSdk : public QX::AttributionSdk {
public:
    // Holds a reference, since the list belongs to the test fixture: QXAppsFlyer owns the SDK
    // object through a unique_ptr, and the test still needs to read what was sent.
    explicit RecordingSdk(std::vector<std::string>& sent) : sent(sent) {}
    void InitSdk(std::string_view key, std::string_view appId, QX::AttributionConversionListener*) override {
        // Records the length of the key instead of its text, so a 22-character key reads as "key
        // of 22" and a failed comparison does not print it.
        sent.push_back("init " + std::string(appId) + " key of " + std::to_string(key.size()));
    }
    void SetIsDebug(bool verbose) override { sent.push_back(verbose ? "debug on" : "debug off"); }
    void StartSdk() override { sent.push_back("start"); }
    // Flattens one event into a single line, the name followed by " key=value" for each attribute
    // in the container's own order. Expectations therefore pin the order of the attributes as well
    // as their values.
    void SendEvent(std::string_view name, const Attributes& atts) override {
        std::string text(name);
        for (const auto& [k, v] : atts) text += " " + k + "=" + v;
        sent.push_back(text);
    }
    std::vector<std::string>& sent;
};

// Owns the world and the list that each RecordingSdk writes to. Tests that care only about later
// events go through Start, while those that check the initialisation itself drive the instance by
// hand.
class QXAppsFlyerTest : public ::testing::Test {
protected:
    // The factory and the key are set before Init, because Init is what creates the service and
    // passes it the key. The caller gets an initialised instance with nothing recorded yet.
    QX::QXAppsFlyer& Start(bool debug = false) {
        QX::QXAppsFlyer& attribution = *QX::QXAppsFlyer::Instance();
        attribution.SetSdkFactory([this] { return std::make_unique<RecordingSdk>(sent); });
        attribution.AppsFlyerKey = "0123456789abcdefghijkl";
        attribution.Init();
        // The settings file decides; a test sets the answer directly afterwards.
        attribution.isDebug = debug;
        // Drops the "init", debug and "start" entries along with their log lines, so a test can
        // compare the whole list with only the events it caused.
        sent.clear();
        world.log.Clear();
        return attribution;
    }

    AdsTest::World world;
    std::vector<std::string> sent;
};

TEST_F(QXAppsFlyerTest, StartsTheServiceWithTheAppIdentifierAndLogsItsStart) {
    QX::QXAppsFlyer& attribution = *QX::QXAppsFlyer::Instance();
    attribution.SetSdkFactory([this] { return std::make_unique<RecordingSdk>(sent); });
    attribution.AppsFlyerKey = "0123456789abcdefghijkl";
    attribution.Init();
    // The repeated call must have no effect: the list below has to hold exactly one init, one
    // debug and one start entry.
    attribution.Init();
    // Without a settings file the service stays quiet.
    EXPECT_THAT(sent, ElementsAre("init org.brimlow.solitaire key of 22", "debug off", "start"));
    EXPECT_TRUE(world.log.Has("OnInit AppId: org.brimlow.solitaire"));
    EXPECT_TRUE(world.log.Has("OnInit isDebug: False"));
    // The key itself must stay out of the log, even though the start is logged with the app
    // identifier.
    EXPECT_FALSE(world.log.Has("0123456789abcdefghijkl"));
}

TEST_F(QXAppsFlyerTest, APurchaseCarriesExactlyItsThreeAttributesInOrder) {
    // The arguments are product, currency and price, while the attributes go out as currency,
    // revenue and content id. Matching the whole line catches an extra attribute, a missing one or
    // a changed order.
    Start().SetPurchaseEvent("p1", "USD", "0.99");
    EXPECT_THAT(sent, ElementsAre("af_purchase af_currency=USD af_revenue=0.99 af_content_id=p1"));
}

TEST_F(QXAppsFlyerTest, OnlyShownAdsOfKnownNetworksSendAnAdView) {
    Start();
    // A null expectation means that nothing may be sent. The same adapter appears with an opened
    // and a loaded event to show that the event matters, and the last three rows show that a
    // display event is not enough for an unlisted network.
    const struct {
        const char* adapter;
        AdEvent event;
        const char* expected;
    } cases[] = {
        {"admob_mediation", AdEvent::rewardvideo_opened, "af_admob_ad_view af_ad_view=admob_mediation"},
        {"admob_mediation", AdEvent::rewardvideo_loaded, nullptr},
        {"fbnative", AdEvent::banner_show, "af_fb_ad_view af_ad_view=fbnative"},
        {"u3dads", AdEvent::interstitial_opened, "af_u3d_ad_view af_ad_view=u3dads"},
        {"maxm", AdEvent::interstitial_opened, nullptr},
        {"maxmam", AdEvent::rewardvideo_opened, nullptr},
        {"own", AdEvent::banner_show, nullptr},
    };
    for (const auto& c : cases) {
        sent.clear();
        AdsTest::FakeAdapter ad{c.adapter};
        // The event travels over the Messenger instead of a direct call, so the case also depends
        // on the subscription made during Start.
        QX::Messenger::Broadcast<QX::AdBase&, AdEvent>(QX::AdSdk::MESSAGE_ADSDK_EVENT, ad, c.event);
        if (c.expected == nullptr)
            EXPECT_THAT(sent, IsEmpty()) << c.adapter << " " << QX::ToString(c.event);
        else
            EXPECT_THAT(sent, ElementsAre(c.expected)) << c.adapter;
    }
}

TEST_F(QXAppsFlyerTest, EventsAreLoggedOnlyInDebugMode) {
    QX::QXAppsFlyer& attribution = Start(false);
    attribution.SetEvent("Game_Complete_5", {{"wins", "5"}});
    // The event goes out with debug off as well; the flag governs only the logging.
    EXPECT_THAT(sent, ElementsAre("Game_Complete_5 wins=5"));
    EXPECT_FALSE(world.log.Has("SetEvent"));
    EXPECT_FALSE(world.log.Has("Atts"));

    attribution.isDebug = true;
    // Two attributes must give two separate "Atts" lines, one for each pair.
    attribution.SetEvent("Game_Complete_5", {{"wins", "5"}, {"mode", "draw1"}});
    EXPECT_TRUE(world.log.Has("SetEvent eventName: Game_Complete_5"));
    EXPECT_TRUE(world.log.Has("Atts [wins, 5]"));
    EXPECT_TRUE(world.log.Has("Atts [mode, draw1]"));
}

TEST_F(QXAppsFlyerTest, TheStandInWritesEachEventAsAJsonLineAndReportsAnOrganicInstall) {
    const std::string key = "KEY-must-stay-secret-1";
    // Must be in place before Init, which takes the key from this variable; AppsFlyerKey is
    // compared with it below. No factory is set here, so the events go to the JSON-line service
    // instead of a RecordingSdk.
    QXTest::ScopedEnv env(QX::QXAppsFlyer::DEV_KEY_ENV, key.c_str());
    QX::QXAppsFlyer& attribution = *QX::QXAppsFlyer::Instance();
    attribution.Init();
    attribution.SetEvent("First_Game_Start");
    attribution.SetPurchaseEvent("p1", "USD", "0.99");
    EXPECT_EQ(attribution.AppsFlyerKey, key);
    // The install report comes from the service's thread.
    ASSERT_TRUE(QXTest::PumpUntil(*world.engine, [&] { return world.log.Has("onConversionDataSuccess"); }));
    EXPECT_TRUE(world.log.Has(R"(onConversionDataSuccess {"af_status":"Organic","is_first_launch":true})"));

    const auto file = world.engine->GetPlatform().DataDir() / QX::JsonLineAttributionSdk::FILE_NAME;
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // The time leads each line: "{"time":N,...".
        const auto comma = line.find(',');
        // With a start position of 0, rfind can match only at the beginning of the line, which
        // makes this a prefix test.
        ASSERT_EQ(line.rfind("{\"time\":", 0), 0u) << line;
        // The time differs from run to run, so it is cut out and the opening brace put back:
        // {"time":5,"event":"x"} becomes {"event":"x"}.
        lines.push_back("{" + line.substr(comma + 1));
    }
    EXPECT_THAT(
        lines,
        ElementsAre(
            R"({"event":"First_Game_Start","attributes":{}})",
            R"({"event":"af_purchase","attributes":{"af_currency":"USD","af_revenue":"0.99","af_content_id":"p1"}})"));
    // The key may appear neither in the event file nor in any captured log line.
    for (const std::string& line : lines) EXPECT_EQ(line.find(key), std::string::npos);
    for (const std::string& line : world.log.Lines()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST(QXTrackingAuthorizationBrigde, KeepsTheRequestUntilThePlatformAnswersOnce) {
    std::vector<int> answers;
    QX::QXTrackingAuthorizationBrigde::ReqIDFA([&answers](int status) { answers.push_back(status); });
    // The request is still pending, so the stored callback must be set.
    EXPECT_TRUE(static_cast<bool>(QX::QXTrackingAuthorizationBrigde::OnReqIDFACallback));
    QX::QXTrackingAuthorizationBrigde::Answer(3);
    // The first answer used up the callback, so this second status must reach nobody and the list
    // keeps only 3.
    QX::QXTrackingAuthorizationBrigde::Answer(2);
    EXPECT_THAT(answers, ElementsAre(3));
}

}  // namespace
