// SPDX-License-Identifier: MIT
// Headless pictures of the result screen, the reward dialogs and the prompts, in English and in
// Japanese, written to prompt_<screen>_<language>.png in the test's build folder; and, on each
// picture, that every button is a touch target and every text lies inside its panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ScreensFixture.h"
#include "data/I18NManager.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/framework/UITheme.h"
#include "ui/screens/UIGameComplete.h"
#include "ui/screens/UIThemeNew.h"
#include "ui/screens/UIGuide.h"

namespace screenstest {
namespace {

using brimlow::EventManager;
using brimlow::MsgType;

struct Shot {
    const char* name;
    std::function<void(brimlow::UIController&)> open;
    // The dialog's object under the canvas.
    const char* dialog;
};

brimlow::UDGameScore ThemeWin() {
    brimlow::UDGameScore s;
    s.Score = 4830;
    s.Step = 112;
    s.Time = "06:42";
    s.IsNewRecord = true;
    s.OldWinProgress = 4;
    s.WinProgress = 5;
    s.getThemeReward = "Theme03";
    s.OldStar = 41;
    s.OldCoin = 135;
    return s;
}

brimlow::UDGameScore StarWin() {
    brimlow::UDGameScore s = ThemeWin();
    s.IsNewRecord = false;
    s.getThemeReward.clear();
    s.getStarReward = 5;
    return s;
}

brimlow::UDGameScore PlainWin() {
    brimlow::UDGameScore s = ThemeWin();
    s.IsNewRecord = false;
    s.OldWinProgress = 1;
    s.WinProgress = 2;
    s.getThemeReward.clear();
    return s;
}

const Shot SHOTS[] = {
    {"complete_theme", [](auto&) { EventManager::PostMessageData(MsgType::UI_ShowGameComplete, ThemeWin()); },
     "UIGameComplete"},
    {"complete_stars", [](auto&) { EventManager::PostMessageData(MsgType::UI_ShowGameComplete, StarWin()); },
     "UIGameComplete"},
    {"complete_plain", [](auto&) { EventManager::PostMessageData(MsgType::UI_ShowGameComplete, PlainWin()); },
     "UIGameComplete"},
    {"nomoremove", [](auto& s) { s.ShowNoMoreMove(brimlow::NoMoreMoveStyle::NoMoreMove); }, "UINoMoreMove"},
    {"rate", [](auto& s) { s.ShowRate({}); }, "UIRate"},
    {"guide", [](auto& s) { s.ShowGuide({}); }, "UIGuide"},
    {"dailyguide", [](auto& s) { s.ShowDailyGuide(); }, "UIDailyGuide"},
    {"language", [](auto&) { EventManager::PostMessage(MsgType::UI_ShowLanguage); }, "UILanguage"},
    {"dev", [](auto& s) { s.ShowDev(); }, "UIDev"},
    {"rewardsvideo", [](auto&) { EventManager::PostMessage(MsgType::UI_ShowMagicGet); }, "UIRewardsVideo"},
    {"opengift", [](auto& s) { s.ShowOpenGift(brimlow::RewardData(brimlow::RewardType::Gift, 1)); },
     "UIOpenGift"},
    {"collectgift",
     [](auto& s) { s.ShowCollectGift(brimlow::RewardData(brimlow::RewardType::MagicWand, 1)); },
     "UICollectGift"},
};

class PromptShotsTest : public ScreensTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::string File(const std::string& name) const {
        return (std::filesystem::current_path() / ("prompt_" + name + "_" + GetParam() + ".png")).string();
    }

    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        const float e = 1;
        return inner.x >= outer.x - e && inner.y >= outer.y - e &&
               inner.x + inner.w <= outer.x + outer.w + e && inner.y + inner.h <= outer.y + outer.h + e;
    }

    // Drawn: not faded out, not shrunk to nothing (a ribbon waiting for its record).
    static bool Visible(const engine::Object& o) {
        for (const engine::Object* p = &o; p != nullptr; p = p->Parent())
            if (p->alpha <= 0 || p->Transform().localScale.x <= 0.01f) return false;
        return true;
    }

    // Every shown button is a touch target; every shown text fits in the dialog's panel.
    void CheckLayout(const std::string& path) {
        engine::Object* dialog = Find("Canvas/" + path);
        ASSERT_NE(dialog, nullptr) << path;
        engine::Object* panel = dialog->Find("Center/Panel");
        ASSERT_NE(panel, nullptr) << path;
        const engine::Rect frame = engine::Canvas::ScreenRect(*panel);
        EXPECT_LE(frame.h, 1280) << path << " fits the screen";
        for (engine::Button* button : panel->GetComponentsInChildren<engine::Button>()) {
            const engine::Rect r = engine::Canvas::ScreenRect(button->GetObject());
            EXPECT_GE(r.w, Velquor::UITheme::MIN_TOUCH_SIZE - 1) << path << " " << button->GetObject().name;
            EXPECT_GE(r.h, Velquor::UITheme::MIN_TOUCH_SIZE - 1) << path << " " << button->GetObject().name;
        }
        for (engine::Text* text : panel->GetComponentsInChildren<engine::Text>()) {
            if (text->text.empty() || !Visible(text->GetObject())) continue;
            const engine::Rect r = engine::Canvas::ScreenRect(text->GetObject());
            EXPECT_TRUE(Inside(r, frame))
                << path << " " << text->GetObject().name << " \"" << text->text << "\"";
            // A one-line text is not cut by its own rect.
            if (!text->wrap) {
                EXPECT_LE(text->PreferredSize().x, r.w + 2) << path << " \"" << text->text << "\"";
            }
        }
    }
};

TEST_P(PromptShotsTest, EveryScreenIsDrawnWithItsTextsInside) {
    brimlow::I18NManager::Instance()->SetLanguage(GetParam());
    for (const Shot& shot : SHOTS) {
        shot.open(*screens);
        // Long enough for the result screen's whole sequence; a theme won shows its own dialog
        // above the result, which the player dismisses.
        engine->RunFor(5);
        Settle();
        if (screens->uiThemeNew != nullptr && screens->uiThemeNew->GetDialogActiveSelf()) {
            screens->Close(screens->uiThemeNew, false);
            engine->RunFor(2);
            Settle();
        }
        ASSERT_FALSE(Open().empty()) << shot.name;
        EXPECT_EQ(Open().back(), shot.dialog) << shot.name;
        ASSERT_TRUE(engine->Screenshot(File(shot.name))) << shot.name;
        SCOPED_TRACE(shot.name);
        CheckLayout(shot.dialog);
        // The result screen takes no back key: it closes by its own button.
        if (auto* complete = screens->uiGameComplete; complete != nullptr && complete->GetDialogActiveSelf())
            complete->Close(false);
        while (!Open().empty()) Back();
    }
    // The guide's later pages, which teach the stock, the wand and the keys.
    screens->ShowGuide({});
    Settle();
    for (int page : {1, 4, 6, 7, 8}) {
        screens->uiGuide->SetPageActive(page);
        engine->StepFrames(2);
        ASSERT_TRUE(engine->Screenshot(File("guide_page" + std::to_string(page + 1))));
        CheckLayout("UIGuide");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PromptShotsTest, ::testing::Values("English", "Japanese", "German"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace screenstest
