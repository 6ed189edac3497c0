// SPDX-License-Identifier: MIT
// The game's advertising layer with its shipped configuration against the demonstration asset
// server (resources/PromoServer, pictures baked by the build) on 127.0.0.1: the campaigns are
// fetched and cached, and a promotion is shown as an interstitial by the scheduler.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "sdk/adapters/SimulatedAdapters.h"
#include "sdk/ads/AdsTestSupport.h"
#include "sdk/core/DefaultConfig.h"
#include "sdk/selfpromo/AssetDownloader.h"
#include "sdk/selfpromo/SelfAd.h"
#include "sdk/ui/SelfAdInterstitial.h"

namespace {

namespace fs = std::filesystem;

fs::path PromoServerFolder() {
    const char* resources = std::getenv("SOLITAIRE_RESOURCES");
    return fs::path(resources ? resources : QX_TEST_RESOURCES_DIR) / "PromoServer";
}

std::string ShippedDefaultText() {
    const char* source = std::getenv("SOLITAIRE_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : QX_TEST_SOURCE_DIR) + "/resources/Text/default.txt");
    std::stringstream read;
    read << in.rdbuf();
    return read.str();
}

// The demonstration folder served as a static site, counting requests.
struct DemoServer {
    DemoServer() {
        server.server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++requests;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        mounted = server.server.set_mount_point("/", PromoServerFolder().string());
    }
    std::atomic<int> requests{0};
    QXTest::LocalServer server;
    bool mounted = false;
};

// One run of the game's advertising layer over a data folder, with the shipped configuration.
struct GameRun {
    GameRun(const QXTest::ScratchDir& data, const std::string& serverAddress)
        : env(QX::SelfAd::SERVER_URL_ENV, serverAddress.empty() ? nullptr : serverAddress.c_str()) {
        engine::EngineConfig config;
        config.dataDir = data / "data";
        config.resourcesDir = data / "res";
        config.virtualTime = true;
        data.Write("res/Text/default.txt", ShippedDefaultText());
        engine = std::make_unique<engine::Engine>(config);
        engine->GetPlatform().SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        canvas = &engine->GetScene().CreateObject("AdCanvas");
        canvas->AddComponent<engine::Canvas>();
        QX::AdConfig::remoteConfigMode = QX::RemoteMode::Local;
        std::vector<std::unique_ptr<QX::RemoteConfigProvider>> providers;
        providers.push_back(std::make_unique<QX::DefaultConfig>());
        QX::AdConfig::Instance()->Init(std::move(providers));
        QX::AdSdk::Instance()->Init(canvas, &QX::CreateSimulatedAdapter, true);
    }
    ~GameRun() { QX::AdConfig::remoteConfigMode = QX::RemoteMode::EngineSettings; }

    QX::SelfAd& Store() { return *QX::SelfAd::Instance(); }
    QX::AdSdk& Sdk() { return *QX::AdSdk::Instance(); }
    // Frames until the campaigns are read and every picture is in (or the real-time limit).
    bool CampaignsSettled() {
        return QXTest::PumpUntil(*engine, [this] {
            const QX::AssetDownloader& d = *QX::AssetDownloader::Instance();
            return Sdk().IsAdInited() && Store().GetAllAds().size() == 3 && !Store().IsParsing() &&
                   d.TaskList().empty();
        });
    }
    QX::SelfAdInterstitial* Promotion() {
        for (auto* dialog : canvas->GetComponentsInChildren<QX::SelfAdInterstitial>(true))
            if (!dialog->GetObject().IsDestroyed()) return dialog;
        return nullptr;
    }

    QXTest::ScopedEnv env;
    QXTest::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
    engine::Object* canvas = nullptr;
    std::vector<std::string> opened;
};

TEST(SelfPromoEndToEnd, WithoutTheServerSettingTheGameAsksForNothing) {
    DemoServer demo;
    QXTest::ScratchDir data;
    GameRun run(data, "");
    run.engine->RunFor(2);
    EXPECT_TRUE(run.Sdk().IsAdInited());
    ASSERT_NE(run.Sdk().FindAd("own"), nullptr);
    EXPECT_TRUE(run.Store().GetAllAds().empty());
    EXPECT_EQ(demo.requests, 0);
}

TEST(SelfPromoEndToEnd, TheDemonstrationCampaignsAreFetchedCachedAndShownAsAnInterstitial) {
    DemoServer demo;
    ASSERT_TRUE(demo.mounted) << "no demonstration folder at " << PromoServerFolder();
    QXTest::ScratchDir data;
    {
        GameRun run(data, demo.server.Url(""));
        ASSERT_TRUE(run.CampaignsSettled());
        // The document, and an icon and two pictures for each of the three apps.
        EXPECT_EQ(demo.requests, 10);
        for (QX::SelfAdCampaign* campaign : run.Store().GetAllAds()) {
            EXPECT_TRUE(campaign->IsIconLoaded()) << campaign->id;
            EXPECT_TRUE(campaign->IsPortraitLoaded()) << campaign->id;
        }
        QX::AdBase* own = run.Sdk().FindAd("own");
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->IsInterstitalLoaded());

        // The pacing's third game; the mediation network is left out so the promotion shows.
        int closed = 0;
        ASSERT_TRUE(run.Sdk().ShowSmartInterstitial(3, {"maxmam"}, [&] { ++closed; }));
        ASSERT_TRUE(QXTest::PumpUntil(*run.engine, [&] {
            QX::SelfAdInterstitial* dialog = run.Promotion();
            return dialog != nullptr && dialog->uiChild->IsActiveSelf();
        }));
        QX::SelfAdInterstitial& dialog = *run.Promotion();
        EXPECT_EQ(dialog.campaign->id, "org.brimlow.lanterntiles");
        EXPECT_EQ(dialog.tracking, "Interstitial");
        ASSERT_TRUE(dialog.uiAdImage->sprite.has_value());
        EXPECT_EQ(dialog.uiAdImage->sprite->Size(), engine::Vec2(720, 1280));
        // Kept clear of the banner at the bottom: 100 canvas units, 75 pixels on this screen.
        const engine::Rect box = engine::Canvas::ScreenRect(*dialog.boxRectTrans);
        EXPECT_NEAR(960 - (box.y + box.h), 75, 0.5);
        EXPECT_TRUE(run.engine->Screenshot((fs::current_path() / "selfpromo_interstitial.png").string()));

        dialog.uiAdBtn->Click();
        EXPECT_EQ(run.opened,
                  std::vector<std::string>{"https://apps.example.com/details?id=org.brimlow.lanterntiles"});
        dialog.uiCloseBtn->Click();
        run.engine->StepFrames(2);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(run.Promotion(), nullptr);
        EXPECT_TRUE(run.Sdk().CanShowResumeAd());
    }
    // A later run over the same data folder takes every picture from the cache.
    GameRun again(data, demo.server.Url(""));
    ASSERT_TRUE(again.CampaignsSettled());
    EXPECT_EQ(demo.requests, 11);
    EXPECT_TRUE(again.Store().InterstitialReady(true));
}

}  // namespace
