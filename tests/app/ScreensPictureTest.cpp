// SPDX-License-Identifier: MIT
// The table as the window shows it, with its bars, and the menu, the options, the statistics,
// a message box, the progress file's toast and the import's question, drawn by the headless renderer into screens_<screen>_<language>.png in the
// test's build folder, in English, Japanese and German. Every text fits the place it is given,
// every button is a touch target and every dialog lies on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PresentedScene.h"
#include "data/I18NManager.h"
#include "data/PlayerManager.h"
#include "data/StatisticsData.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "support/TapCentre.h"

namespace {

using brimlow::EventManager;
using brimlow::MsgType;

struct Language {
    const char* name;
    const char* code;
};

class ScreensPictureTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        scene = std::make_unique<apptest::PresentedScene>();
        engine = scene->engine.get();
        screens = scene->screens;
        ASSERT_TRUE(brimlow::I18NManager::Instance()->SetLanguage(GetParam().name));
        // A game under way, so the bars have something to show.
        brimlow::PlayerManager::Instance()->SetStar(42, true);
        brimlow::PlayerManager::Instance()->SetCoin(1250, true);
        engine->RunFor(3);
        Settle();
    }

    void TearDown() override {
        scene.reset();
        engine::Log::SetEnabled(true);
    }

    void Settle() { scene->Settle(); }
    void Tap(const std::string& path) { scene->Tap(path); }

    // Writes the picture and checks the screen's texts and buttons under root.
    void Picture(const std::string& screen, const std::string& rootPath) {
        const std::string file =
            (std::filesystem::current_path() / ("screens_" + screen + "_" + GetParam().code + ".png"))
                .string();
        ASSERT_TRUE(engine->Screenshot(file)) << file;
        engine::Object* root = engine->GetScene().Find(rootPath);
        ASSERT_NE(root, nullptr) << rootPath;
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
            if (text->text.empty()) continue;
            const engine::Vec2 size = text->PreferredSize();
            const engine::Vec2 room = text->GetObject().Transform().Size();
            EXPECT_LE(size.x, room.x + 1) << screen << ": \"" << text->text << "\" is too wide";
            EXPECT_LE(size.y, room.y + 1) << screen << ": \"" << text->text << "\" is too high";
            // Japanese words need the CJK fonts (figures do not).
            const bool ascii = std::all_of(text->text.begin(), text->text.end(),
                                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            if (std::string_view(GetParam().code) == "ja" && !ascii) {
                EXPECT_EQ(text->language, "ja") << text->text;
            }
        }
        const engine::Rect screenRect{0, 0, 720, 1280};
        auto inside = [&](const engine::Rect& r) {
            return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= screenRect.w + 0.5f &&
                   r.y + r.h <= screenRect.h + 0.5f;
        };
        for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            const engine::Rect r = engine::Canvas::ScreenRect(button->GetObject());
            EXPECT_GE(r.w, 88) << screen << " " << button->GetObject().name;
            EXPECT_GE(r.h, 88) << screen << " " << button->GetObject().name;
        }
        if (engine::Object* panel = root->Find("Center/Panel")) {
            EXPECT_TRUE(inside(engine::Canvas::ScreenRect(*panel))) << screen << " lies on the screen";
        }
    }

    std::unique_ptr<apptest::PresentedScene> scene;
    engine::Engine* engine = nullptr;
    brimlow::UIController* screens = nullptr;
};

TEST_P(ScreensPictureTest, TheTableAndItsDialogsAreDrawnReadably) {
    Picture("table", "Canvas/UIBottom");
    Picture("table", "Canvas/UITop");

    EventManager::PostMessage(MsgType::UI_ShowMenu);
    Settle();
    Picture("menu", "Canvas/UIMenu");
    Tap("Canvas/UIMenu/Center/Panel/Column/Content/More/Options");
    ASSERT_EQ(screens->OpenDialogs().back()->GetObject().name, "UIOption");
    Picture("options", "Canvas/UIOption");
    Tap("Canvas/UIOption/Center/Panel/Column/Content/Draw3");
    Picture("message", "Canvas/UINYBox");
    Tap("Canvas/UINYBox/Center/Panel/Column/Content/StyleNY/Cancel");
    // The progress file's toast, and the question before an import.
    // Pictured while the toast stands, before it fades.
    testsupport::TapCentre(*engine, *engine->GetScene().Find("Canvas/UIOption/Center/Panel/Column/Content/Progress/Export"));
    engine->RunFor(0.5);
    Picture("export", "Canvas/UIFloatTip");
    Settle();
    Tap("Canvas/UIOption/Center/Panel/Column/Content/Progress/Import");
    Picture("import", "Canvas/UIImportProgress");
    Tap("Canvas/UIImportProgress/Center/Panel/Column/Content/Buttons/Cancel");
    Tap("Canvas/UIOption/Center/Panel/Close");

    brimlow::StatisticsData& data = brimlow::PlayerManager::Instance()->GetStatisticsData();
    data.Set(brimlow::DrawMode::One, true, 96, 1320, 187);
    data.Set(brimlow::DrawMode::One, false, 40, 210, 300);
    data.Set(brimlow::DrawMode::Three, true, 131, 980, 402);
    EventManager::PostMessage(MsgType::UI_ShowStatistics);
    Settle();
    Picture("statistics", "Canvas/UIStatistics");
    EXPECT_TRUE(screens->OnBackKeyDown());
    Settle();
    EXPECT_FALSE(screens->OnBackKeyDown());
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensPictureTest,
                         ::testing::Values(Language{"English", "en"}, Language{"Japanese", "ja"},
                                           Language{"German", "de"}, Language{"Russian", "ru"}),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
