// SPDX-License-Identifier: MIT
#pragma once

// The table scene on the headless engine, as a launch of the game sees it: a private data
// folder, a pinned wall clock and time zone, a fixed prepared deal, recorded analytics, ads,
// screens and game messages, and a relaunch on the same folder.

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/TableGame.h"
#include "control/AdsFacade.h"
#include "control/DealSource.h"
#include "control/KlondikeManager.h"
#include "control/ScreenControl.h"
#include "control/SeededRandom.h"
#include "control/TableSettle.h"
#include "control/ShuffledIds.h"
#include "data/AnalyticsDispatcher.h"
#include "data/DataClock.h"
#include "data/SolitaireAnalytics.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageDispatcher.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "game/Klondike.h"
#include "view/CardItem.h"
#include "view/ShareData.h"
#include "view/StackItem.h"
#include "view/TableView.h"
#include "support/RecordingAnalytics.h"
#include "support/TempDir.h"

namespace controltest {

using testsupport::RecordingAnalytics;

class FixedDeals : public brimlow::DealSource {
public:
    std::optional<brimlow::PreparedDeal> Next(brimlow::DrawMode draw, int) override {
        ++nextCalls;
        lastDraw = draw;
        return deal;
    }
    std::optional<brimlow::PreparedDeal> Daily(brimlow::DrawMode draw, std::time_t) override {
        ++dailyCalls;
        lastDraw = draw;
        return deal;
    }
    std::optional<brimlow::PreparedDeal> deal;
    int nextCalls = 0;
    int dailyCalls = 0;
    std::optional<brimlow::DrawMode> lastDraw;
};

class CountingAds : public brimlow::AdsFacade {
public:
    void Init(engine::Object*) override { ++inits; }
    void ShowInterstitial() override { ++interstitials; }
    int inits = 0;
    int interstitials = 0;
};

class FakeScreens : public brimlow::ScreenControl {
public:
    bool OnBackKeyDown() override {
        ++backAsked;
        return takeBack;
    }
    void ShowDailyTip() override { ++dailyTips; }
    bool takeBack = false;
    int backAsked = 0;
    int dailyTips = 0;
};

class ControlTest : public ::testing::Test {
protected:
    static constexpr int PREPARED_ID = 17;

    void SetUp() override {
        engine::Log::SetEnabled(false);
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
        ASSERT_FALSE(dataDir.path.empty());
        brimlow::DataClock::Set([this] { return now; });
        deals.deal = brimlow::PreparedDeal{PREPARED_ID, ShuffledIds(3)};
        Launch();
    }

    void TearDown() override {
        engine.reset();
        table.reset();
        brimlow::DataClock::Set(nullptr);
        engine::Log::SetEnabled(true);
    }

    // A new launch of the game on the same data folder, assembled as the window and the driver
    // assemble it.
    void Launch() {
        brimlow::ShareData::ResetReference();
        engine::EngineConfig config = engine::EngineConfig::Headless(720, 1280);
        config.dataDir = folder.string();
        engine = std::make_unique<engine::Engine>(config);
        brimlow::SolitaireAnalytics::Instance()->SetDispatchers(&analytics, &analytics);
        engine::Object& canvas = engine->GetScene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        brimlow::TableGame::Options options;
        options.ads = &ads;
        options.screens = &screens;
        options.deals = &deals;
        table = std::make_unique<brimlow::TableGame>(*engine, canvas, options);
        game = &table->Game();
        views = &table->Views();
        manager = &table->Manager();
        for (std::string_view name : {"Game_NoMoreMove", "UI_ShowToast", "UI_ShowGameComplete",
                                      "UI_MagicRefresh", "Game_CanAutoComplete"})
            engine->GetMessages().AddListener(name,
                                              [this](const engine::Message& m) { posted.push_back(m); });
        Settle();
    }

    void Relaunch() {
        engine.reset();
        table.reset();
        posted.clear();
        Launch();
    }

    // Frames until the set-up is done and nothing plays by itself; false when that never came.
    bool Settle(double limit = 60) { return brimlow::SettleTable(*engine, *manager, limit); }

    void Post(std::string_view name, std::any data = {}) {
        engine->GetMessages().Post(std::string(name), std::move(data));
    }

    int PostedCount(std::string_view name) const {
        int n = 0;
        for (const auto& m : posted) n += m.name == name ? 1 : 0;
        return n;
    }
    const engine::Message* LastPosted(std::string_view name) const {
        for (auto it = posted.rbegin(); it != posted.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    // Lays out a made-up table (pile id -> card ids bottom to top, face-up flags by card) and
    // shows it at once. Cards on no pile are hidden.
    void Arrange(const std::vector<std::pair<int, std::vector<int>>>& piles, const std::vector<int>& faceUp) {
        for (int s = 0; s < 15; ++s) game->GetStack(s)->RemoveAllCard();
        for (const auto& [pile, ids] : piles)
            for (int id : ids) game->GetStack(pile)->AddCard(*game->GetCard(id));
        for (int id = 0; id < 52; ++id) {
            brimlow::Card& card = *game->GetCard(id);
            card.IsUp = std::find(faceUp.begin(), faceUp.end(), id) != faceUp.end();
            auto& item = *static_cast<brimlow::CardItem*>(views->GetCardView(id));
            item.SetIsUp(card.IsUp);
            item.SetVisible(card.GetStack() != nullptr);
        }
        for (int s = 0; s < 15; ++s) {
            auto& pile = *static_cast<brimlow::StackItem*>(views->GetStackView(s));
            pile.LayoutCards();
            pile.SetCardItemsToLast();
        }
        game->ResetRecord();
        engine->StepFrames(1);
    }

    static std::vector<int> Range(int from, int to) {
        std::vector<int> ids;
        for (int id = from; id <= to; ++id) ids.push_back(id);
        return ids;
    }

    std::vector<std::vector<int>> Piles() const { return game->GetAllStackCardIds(); }

    std::time_t now = 1720173600;  // 2024-07-05 12:00 in the pinned zone
    testsupport::TempDir dataDir{"control-test"};
    const std::filesystem::path& folder = dataDir.path;
    FixedDeals deals;
    CountingAds ads;
    FakeScreens screens;
    RecordingAnalytics analytics;
    // The table outlives the engine: the card views hold its cards.
    std::unique_ptr<brimlow::TableGame> table;
    std::unique_ptr<engine::Engine> engine;
    brimlow::Klondike* game = nullptr;
    brimlow::TableView* views = nullptr;
    brimlow::KlondikeManager* manager = nullptr;
    std::vector<engine::Message> posted;
};

}  // namespace controltest
