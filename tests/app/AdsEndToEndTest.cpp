// SPDX-License-Identifier: MIT
// The game with its advertising layer on the headless engine, as the window starts it: the
// configuration arrives from a settings server on 127.0.0.1, the stand-in networks load, a
// scripted game runs (wins up to the fifth, the third game's interstitial, a rewarded video
// paid through the facade), and the analytics and attribution files, the log and every stored
// file are checked afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/scene/TableGame.h"
#include "control/ArrangeTable.h"
#include "control/GameStart.h"
#include "control/KlondikeManager.h"
#include "control/TableSettle.h"
#include "data/PlayerManager.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "game/Klondike.h"
#include "sdk/adapters/AdsManager.h"
#include "sdk/adapters/JsonLineAnalytics.h"
#include "sdk/adapters/JsonLineAttributionSdk.h"
#include "sdk/adapters/QXAppsFlyer.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/DefaultText.h"
#include "sdk/core/EngineRemoteConfig.h"
#include "sdk/core/QXLog.h"
#include "sdk/core/QXTestSupport.h"

namespace {

using ::testing::ElementsAre;
using Json = nlohmann::json;

constexpr int SPADE = 26;
// Stands for the build's attribution key: it must never reach a log line or a file.
constexpr const char* DEV_KEY = "DEVKEY-e2e-secret-0001";

std::string ShippedDefaultText() {
    const char* source = std::getenv("SOLITAIRE_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/resources/Text/default.txt");
    std::stringstream read;
    read << in.rdbuf();
    return read.str();
}

// The shipped configuration as the settings service serves it, with stand-in networks that
// always fill, so the run does not depend on a draw.
std::string SettingsDocument() {
    Json document = Json::object();
    for (const QX::DefaultTextLine& line : QX::ReadDefaultText(ShippedDefaultText()))
        if (line.kind == QX::DefaultTextLine::Kind::Entry) document[line.key] = line.value;
    document["sim_opts"] =
        "fill=100;latency_min=0.2;latency_max=0.4;init_delay=0.5;seed=11;reward_seconds=5;bid_fill=100;bid_"
        "latency=0.1";
    return document.dump();
}

// The option values the shipped configuration marks as keys.
std::vector<std::string> ConfiguredKeys() {
    std::vector<std::string> keys;
    for (const QX::DefaultTextLine& line : QX::ReadDefaultText(ShippedDefaultText()))
        for (const auto& [name, value] : QX::AdConfig::ParserParams(line.value))
            if (name == "app_key" && !value.empty()) keys.push_back(value);
    return keys;
}

std::vector<Json> JsonLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    return read.str();
}

class AdsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        server.Serve("/settings.json", 200, SettingsDocument());
        QX::QXLog::SetLogType(QX::QXLog::Enable_All);
        engine::EngineConfig config = engine::EngineConfig::Headless(720, 1280);
        config.dataDir = dataDir.Path().string();
        engine = std::make_unique<engine::Engine>(config);
        engine::Object& canvas = engine->GetScene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        brimlow::TableGame::Options options;
        options.ads = &ads;
        table = std::make_unique<brimlow::TableGame>(*engine, canvas, options);
    }
    void TearDown() override {
        engine.reset();
        table.reset();
        QX::QXLog::SetLogType(QX::QXLog::Enable_All);
        QX::AdConfig::remoteConfigMode = QX::RemoteMode::EngineSettings;
    }

    bool Settle() { return brimlow::SettleTable(*engine, table->Manager(), 60); }
    bool PumpUntil(const std::function<bool()>& done) {
        return QXTest::PumpUntil(*engine, done, std::chrono::milliseconds(30000));
    }
    QX::AdSdk& Sdk() { return *QX::AdSdk::Instance(); }
    std::filesystem::path Data(const char* name) const { return dataDir.Path() / name; }

    // Every card home but the last spade, which is then played: the game is won.
    void WinTheGame() {
        brimlow::Klondike& game = table->Game();
        controltest::ArrangeTable(game, table->Views(), *engine,
                                  {{0, {SPADE + 12}},
                                   {7, controltest::IdRange(0, 12)},
                                   {8, controltest::IdRange(13, 25)},
                                   {9, controltest::IdRange(SPADE, SPADE + 11)},
                                   {10, controltest::IdRange(39, 51)}},
                                  controltest::IdRange(0, 51));
        ASSERT_TRUE(game.DropCard(*game.GetCard(SPADE + 12), *game.GetStack(9)));
        ASSERT_TRUE(Settle());
        ASSERT_EQ(table->Manager().GetGameState(), brimlow::GameState::GameComplete);
    }
    void NewGame() {
        brimlow::GameStart start;
        start.mode = brimlow::GameMode::Winnable;
        table->Manager().NewGame(start);
    }

    QXTest::ScopedEnv keyEnv{QX::QXAppsFlyer::DEV_KEY_ENV, DEV_KEY};
    QXTest::LocalServer server;
    QXTest::ScopedEnv settingsEnv{QX::EngineRemoteConfig::REMOTE_SETTINGS_URL_ENV,
                                  server.Url("/settings.json").c_str()};
    QXTest::ScratchDir dataDir;
    QXTest::LogCapture log;
    QX::AdsManager ads{QX::AdsManager::Options{.desktopNotifications = false}};
    std::unique_ptr<brimlow::TableGame> table;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(AdsEndToEnd, TheConfigurationArrivesAdsLoadTheThirdDealShowsAnInterstitialAndAVideoPays) {
    // The game starts and deals its first game; the layer starts beside it.
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(PumpUntil([&] {
        return Sdk().IsAdInited() && Sdk().IsInterstitialReady() && ads.IsVideoReady() && ads.IsBannerShown();
    }));
    const QX::AdConfig& config = *QX::AdConfig::Instance();
    ASSERT_NE(config.RemoteConfig(), nullptr);
    EXPECT_EQ(config.RemoteConfig()->GetMode(), QX::RemoteMode::EngineSettings);
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(brimlow::PlayerManager::Instance()->PlayTime(), 1);
    // Whatever the start-up wrote before the scripted game is not checked below.
    const std::size_t analyticsBefore = JsonLines(Data(QX::JsonLineAnalytics::FILE_NAME)).size();
    const std::size_t attributionBefore = JsonLines(Data(QX::JsonLineAttributionSdk::FILE_NAME)).size();

    WinTheGame();
    for (int game = 2; game <= 5; ++game) {
        SCOPED_TRACE(game);
        NewGame();
        ASSERT_TRUE(Settle());
        if (game == 3) {
            ASSERT_TRUE(PumpUntil([&] { return Sdk().Showing() == QX::AdSdk::ShowingAd::Interstitial; }));
            std::string why;
            ASSERT_TRUE(ads.CloseTestAdvert(why)) << why;
        }
        EXPECT_EQ(ads.GetStatus().shownInterstitials, 1 * (game >= 3));
        WinTheGame();
    }
    EXPECT_EQ(ads.ShownAdCount(), 1);

    ASSERT_TRUE(PumpUntil([&] { return ads.IsVideoReady(); }));
    std::vector<bool> paid;
    ads.ShowRewardedVideo([&paid](bool rewarded) { paid.push_back(rewarded); });
    ASSERT_TRUE(PumpUntil([&] { return Sdk().Showing() == QX::AdSdk::ShowingAd::Rewarded; }));
    // The advert counts down its five seconds; closed after that, it pays.
    const double shownAt = engine->GetClock().Time();
    ASSERT_TRUE(PumpUntil([&] { return engine->GetClock().Time() > shownAt + 6; }));
    EXPECT_THAT(paid, ::testing::IsEmpty());
    std::string why;
    ASSERT_TRUE(ads.CloseTestAdvert(why)) << why;
    ASSERT_TRUE(PumpUntil([&] { return !paid.empty(); }));
    engine->StepFrames(10);
    EXPECT_THAT(paid, ElementsAre(true));
    EXPECT_EQ(ads.ShownAdCount(), 2);
    EXPECT_EQ(ads.GetStatus().shownRewardedVideos, 1);

    // The game's events in the analytics file, in order; the ad events among them as they came.
    std::vector<Json> analytics = JsonLines(Data(QX::JsonLineAnalytics::FILE_NAME));
    ASSERT_GE(analytics.size(), analyticsBefore);
    analytics.erase(analytics.begin(), analytics.begin() + static_cast<std::ptrdiff_t>(analyticsBefore));
    std::vector<std::string> gameEvents;
    std::vector<Json> adEvents;
    for (const Json& line : analytics) {
        const std::string name = line.at("event");
        if (name.starts_with("AD"))
            adEvents.push_back(Json{{"event", name}, {"params", line.at("params")}});
        else
            gameEvents.push_back(name);
        if (name == "Level_Start" || name == "Level_Complete") {
            EXPECT_EQ(line.at("params").at("mode"), "Winnable_draw1");
        }
    }
    // The fifth win completes a round of the win progress, which pays a theme before the report.
    EXPECT_THAT(gameEvents,
                ElementsAre("Level_Complete", "First_Game_Complete", "Level_Start", "Level_Complete",
                            "Level_Start", "Level_Complete", "Level_Start", "Level_Complete", "Level_Start",
                            "ThemeGameUnlock", "Level_Complete", "Game_Complete_5"));
    const auto has = [&adEvents](const char* text) {
        return std::find(adEvents.begin(), adEvents.end(), Json::parse(text)) != adEvents.end();
    };
    EXPECT_TRUE(has(R"({"event":"ADInterstitial","params":{"Open":"maxmam"}})"));
    EXPECT_TRUE(has(R"({"event":"ADRewardVideo","params":{"Open":"maxmam"}})"));
    EXPECT_TRUE(has(R"({"event":"ADRewardVideo","params":{"Finished":"maxmam"}})"));
    EXPECT_TRUE(has(R"({"event":"ADBanner","params":{"Open":"maxmam"}})"));

    // The milestones that matter for attribution, and no ad view: this game's networks have none.
    std::vector<Json> attribution = JsonLines(Data(QX::JsonLineAttributionSdk::FILE_NAME));
    ASSERT_GE(attribution.size(), attributionBefore);
    std::vector<std::string> tracked;
    for (std::size_t i = attributionBefore; i < attribution.size(); ++i) {
        tracked.push_back(attribution[i].at("event"));
        EXPECT_EQ(attribution[i].at("attributes"), Json::object());
    }
    EXPECT_THAT(tracked, ElementsAre("First_Game_Complete", "Game_Complete_5"));

    // No key in any log line or any file the game keeps.
    engine->Pause(true);
    engine->Pause(false);
    std::vector<std::string> secrets = ConfiguredKeys();
    ASSERT_FALSE(secrets.empty());
    secrets.emplace_back(DEV_KEY);
    for (const std::string& line : log.Lines())
        for (const std::string& secret : secrets) ASSERT_EQ(line.find(secret), std::string::npos) << line;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir.Path())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string bytes = FileBytes(entry.path());
        for (const std::string& secret : secrets)
            EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << " in " << entry.path();
    }
    EXPECT_GE(files, 4);  // the store, the two event files, the reminders
}

}  // namespace
