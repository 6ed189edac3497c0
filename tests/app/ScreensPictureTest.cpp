// SPDX-License-Identifier: MIT
// The table as the window shows it, with its bars, and the menu, the options, the statistics
// and a message box, drawn by the headless renderer into screens_<screen>_<language>.png in the
// test's build folder, in English, Japanese and German. Every text fits the place it is given,
// every button is a touch target and every dialog lies on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/TableGame.h"
#include "app/scene/TablePresentation.h"
#include "control/KlondikeManager.h"
#include "control/SeededRandom.h"
#include "data/I18NManager.h"
#include "data/PlayerManager.h"
#include "data/StatisticsData.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "game/EventManager.h"
#include "game/Klondike.h"
#include "game/MsgType.h"
#include "ui/framework/UIDialog.h"
#include "ui/screens/UIController.h"
#include "view/ShareData.h"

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
        std::string pattern = (std::filesystem::temp_directory_path() / "screens-picture-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        brimlow::ShareData::ResetReference();
        engine::EngineConfig config = engine::EngineConfig::Headless(720, 1280);
        config.dataDir = folder.string();
        engine = std::make_unique<engine::Engine>(config);
        canvas = &engine->GetScene().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        brimlow::TableGame::Options options;
        options.shuffleSeed = 11;
        table = std::make_unique<brimlow::TableGame>(*engine, *canvas, options);
        screens = &brimlow::PresentTable(*engine, *canvas, *table);
        Settle();
        ASSERT_TRUE(brimlow::I18NManager::Instance()->SetLanguage(GetParam().name));
        // A game under way, so the bars have something to show.
        brimlow::PlayerManager::Instance()->SetStar(42, true);
        brimlow::PlayerManager::Instance()->SetCoin(1250, true);
        engine->RunFor(3);
        Settle();
    }

    void TearDown() override {
        engine.reset();
        table.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        engine::Log::SetEnabled(true);
    }

    void Settle() {
        for (int frame = 0; frame < 3600; ++frame) {
            brimlow::KlondikeManager& m = table->Manager();
            bool moving = !m.IsSetUpDone() || m.IsPlayingByItself() || table->Game().IsCardMoving() ||
                          engine->GetTweens().Count() > 0;
            for (auto* dialog : engine->GetScene().FindObjectsOfType<Velquor::UIDialog>())
                moving = moving || dialog->GetState() != Velquor::UIDialog::ReadyState::IDLE;
            if (!moving) return;
            engine->StepFrames(1);
        }
        ADD_FAILURE() << "the table did not come to rest";
    }

    void Tap(const std::string& path) {
        engine::Object* o = engine->GetScene().Find(path);
        ASSERT_NE(o, nullptr) << path;
        const engine::Rect r = engine::Canvas::ScreenRect(*o);
        engine->GetInput().InjectPointerDown({r.x + r.w / 2, r.y + r.h / 2});
        engine->StepFrames(1);
        engine->GetInput().InjectPointerUp({r.x + r.w / 2, r.y + r.h / 2});
        engine->StepFrames(1);
        Settle();
    }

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

    std::filesystem::path folder;
    std::unique_ptr<brimlow::TableGame> table;
    std::unique_ptr<engine::Engine> engine;
    engine::Object* canvas = nullptr;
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
    Tap("Canvas/UIOption/Center/Panel/Close");

    brimlow::StatisticsData& data = brimlow::PlayerManager::Instance()->GetStatisticsData();
    data.Set(brimlow::StatisticsData::DIFFICULTY_1, true, 96, 1320, 187);
    data.Set(brimlow::StatisticsData::DIFFICULTY_1, false, 40, 210, 300);
    data.Set(brimlow::StatisticsData::DIFFICULTY_3, true, 131, 980, 402);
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
