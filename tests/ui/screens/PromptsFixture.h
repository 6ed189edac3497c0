// SPDX-License-Identifier: MIT
#pragma once

// The screens' scene (ScreensFixture) with what the result screen and the prompts need: an ad
// facade whose rewarded videos the test controls, the data of every posted message, a won
// prepared deal, and the log lines of the run.

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ScreensFixture.h"
#include "control/AdsFacade.h"
#include "control/ShuffledIds.h"
#include "engine/Log.h"
#include "game/EventManager.h"
#include "game/Klondike.h"
#include "game/MsgType.h"
#include "sdk/ads/RateController.h"
#include "sdk/core/AdConfig.h"

namespace screenstest {

// Rewarded videos on demand: ready or not, and watched to the end or closed early.
class FakeAds : public brimlow::AdsFacade {
public:
    bool ready = false;
    int readyCount = 1;
    bool watched = true;
    int shown = 0;
    int debuggers = 0;

    bool IsVideoReady() const override { return ready; }
    int GetVideoReadyCount() const override { return ready ? readyCount : 0; }
    void ShowRewardedVideo(std::function<void(bool)> finished) override {
        ++shown;
        if (finished) finished(ready && watched);
    }
    void ShowMediationDebugger() override { ++debuggers; }
};

class PromptsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        manager->SetAds(&ads);
        // No rate prompt in the way, unless a test asks for one.
        QX::RateController::Instance()->saveData.isRated = true;
        engine::Log::SetEnabled(true);
        engine::Log::SetMinLevel(engine::LogLevel::Debug);
        engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
        for (std::string_view name :
             {"Game_MagicUse", "UI_ReceiveReward", "UI_MagicRefresh", "UI_PlayerStarChanged",
              "UI_ShowBottomState", "UI_ShowOpenGiftButton", "Game_NoMoreMove", "UI_ShowGameComplete"})
            engine->GetMessages().AddListener(name,
                                              [this](const engine::Message& m) { posted.push_back(m.name); });
        for (std::string_view name :
             {"Game_NewGame", "UI_ShowDaily", "Game_MagicUse", "UI_ReceiveReward", "UI_ShowOpenGiftButton"})
            engine->GetMessages().AddListener(
                name, [this](const engine::Message& m) { data[m.name].push_back(m.data); });
    }

    void TearDown() override {
        manager->SetAds(nullptr);
        engine::Log::SetSink(nullptr);
        engine::Log::SetEnabled(false);
        ScreensTest::TearDown();
    }

    bool Logged(std::string_view text) const {
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    template <class T>
    const T& Last(std::string_view message) {
        const auto& list = data[std::string(message)];
        EXPECT_FALSE(list.empty()) << message;
        static const T none{};
        if (list.empty()) return none;
        const T* value = std::any_cast<T>(&list.back());
        EXPECT_NE(value, nullptr) << message;
        return value != nullptr ? *value : none;
    }

    // A deal the game's own hints win: found on a table without views, then dealt here.
    static std::vector<int> HintWonOrder() {
        for (std::uint64_t seed = 1; seed < 3000; ++seed) {
            const std::vector<int> order = controltest::ShuffledIds(seed);
            brimlow::Klondike model;
            model.Init();
            model.NewGame(order);
            for (int step = 0; step < 400; ++step) {
                if (model.AutoCompleteStartTest()) return order;
                const auto hint = model.HintTest();
                if (!hint || hint->stackId == brimlow::Klondike::STOCK) {
                    if (model.PressStock() == 0) break;
                } else if (!model.DropCard(*model.GetCard(hint->cardId), *model.GetStack(hint->stackId))) {
                    break;
                }
            }
        }
        return {};
    }

    // Deals the order and plays it as the hints say up to the auto-complete, which wins it.
    void WinPreparedDeal() {
        static const std::vector<int> order = HintWonOrder();
        ASSERT_FALSE(order.empty());
        ASSERT_TRUE(manager->NewGameWithOrder(brimlow::GameStart{}, order));
        Settle();
        for (int step = 0; step < 400 && !manager->CanAutoComplete(); ++step) {
            const auto hint = game->HintTest();
            if (!hint || hint->stackId == brimlow::Klondike::STOCK)
                game->PressStock();
            else
                game->DropCard(*game->GetCard(hint->cardId), *game->GetStack(hint->stackId));
            Settle();
        }
        ASSERT_TRUE(manager->CanAutoComplete());
        brimlow::EventManager::PostMessage(brimlow::MsgType::Game_StartComplete);
        // Until the table is won; the result screen then opens.
        for (int frame = 0; frame < 60 * 60 && manager->GetGameState() != brimlow::GameState::GameComplete;
             ++frame)
            engine->StepFrames(1);
        ASSERT_EQ(manager->GetGameState(), brimlow::GameState::GameComplete);
    }

    // The config's options are read from the built-in text (the rate prompt's "rate_pop").
    void WaitForAdConfig() {
        for (int frame = 0; frame < 60 * 15 && !QX::AdConfig::Instance()->ready; ++frame)
            engine->StepFrames(1);
        ASSERT_TRUE(QX::AdConfig::Instance()->ready);
    }

    FakeAds ads;
    std::vector<std::string> logLines;
    std::map<std::string, std::vector<std::any>> data;
};

}  // namespace screenstest
