// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "control/Control.h"
#include "data/SettingManager.h"

namespace controltest {
namespace {

// Runs each button method through a member pointer and expects its message to arrive before the
// call returns, since no frame is stepped between the press and the checks.
TEST_F(ControlTest, EachButtonPostsItsMessage) {
    engine::Object& buttons = engine->GetScene().CreateObject("Buttons");
    brimlow::Control& control = buttons.AddComponent<brimlow::Control>();
    const struct {
        void (brimlow::Control::*press)();
        std::string_view message;
    } cases[] = {
        {&brimlow::Control::Hint, "Game_Hint"},
        {&brimlow::Control::Undo, "Game_Undo"},
        {&brimlow::Control::ReplaceGame, "Game_ReplaceGame"},
        {&brimlow::Control::ShowMenu, "UI_ShowMenu"},
        {&brimlow::Control::ShowOption, "UI_ShowOption"},
        {&brimlow::Control::ShowStatistics, "UI_ShowStatistics"},
        {&brimlow::Control::ShowLanguage, "UI_ShowLanguage"},
        {&brimlow::Control::ShowTheme, "UI_ShowTheme"},
        {&brimlow::Control::ShowDaily, "UI_ShowDaily"},
    };
    for (const auto& c : cases) {
        std::vector<engine::Message> seen;
        const auto id = engine->GetMessages().AddListener(
            std::string(c.message), [&seen](const engine::Message& m) { seen.push_back(m); });
        (control.*c.press)();
        // Stops the test when nothing came, as the next line reads seen[0]; two posts for one
        // press fail here as well.
        ASSERT_EQ(seen.size(), 1u) << c.message;
        EXPECT_FALSE(seen[0].data.has_value()) << c.message;
        // The listener holds a reference to this round's seen, so it has to go before seen does.
        engine->GetMessages().RemoveListener(std::string(c.message), id);
    }
}

TEST_F(ControlTest, NewGameButtonsDealNowInTheStoredDrawMode) {
    engine::Object& buttons = engine->GetScene().CreateObject("Buttons");
    brimlow::Control& control = buttons.AddComponent<brimlow::Control>();
    std::vector<brimlow::GameStart> starts;
    engine->GetMessages().AddListener("Game_NewGame", [&starts](const engine::Message& m) {
        // The pointer form of any_cast gives null for data of another type, so a message without a
        // GameStart is not counted and the size check below fails.
        if (const auto* start = std::any_cast<brimlow::GameStart>(&m.data)) starts.push_back(*start);
    });
    // The setting changes between the two presses, so draw3 in the first start and draw1 in the
    // second show that each press reads the value stored at that moment.
    brimlow::SettingManager::Instance()->SetDraw3(true);
    control.NewGame();
    brimlow::SettingManager::Instance()->SetDraw3(false);
    control.WinningGame();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(starts[0].isDraw3);
    EXPECT_EQ(starts[0].mode, brimlow::GameMode::Random);
    EXPECT_FALSE(starts[1].isDraw3);
    EXPECT_EQ(starts[1].mode, brimlow::GameMode::Winnable);
    for (const auto& start : starts) EXPECT_GT(start.dateTime, 0);
}

}  // namespace
}  // namespace controltest
