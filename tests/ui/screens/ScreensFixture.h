// SPDX-License-Identifier: MIT
#pragma once

// The table scene with its screens on the headless engine in virtual time: a private data
// folder, seeded shuffles, the table, its controller and the screens as the game builds them,
// with the game messages posted recorded by name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/KlondikeManager.h"
#include "control/SeededRandom.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MessageDispatcher.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/Klondike.h"
#include "support/TapCentre.h"
#include "ui/framework/UIDialog.h"
#include "ui/screens/ScreenScene.h"
#include "ui/screens/UIController.h"
#include "view/ShareData.h"
#include "view/TableView.h"

namespace screenstest {

// Builds the table scene with its screens on a headless engine, drives it by injected input and
// records chosen messages by name. Launch makes the engine, the game, the table, the controller
// and the screens in that order, because each step hands over pointers to what came before. Tests
// then act through Tap and Back, which both end in Settle, and look at the result through Open,
// Posted and Find. The fixture owns the engine, the game and the shuffle's random source, while
// the scene works with raw pointers to them, so the engine must be torn down first.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "screens-test-XXXXXX").string();
        // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real folder
        // name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Launch();
    }

    void TearDown() override {
        // The engine goes before the game, since the table view and the manager in its scene were
        // given a raw pointer to the game.
        engine.reset();
        game.reset();
        std::error_code ec;
        // With an error code the removal reports trouble instead of throwing, so a leftover folder
        // cannot fail the test.
        std::filesystem::remove_all(folder, ec);
        engine::Log::SetEnabled(true);
    }

    // Can run again in the same test once engine and game are reset; the data folder is kept, so
    // whatever it still holds is there for the new scene.
    void Launch() {
        brimlow::ShareData::ResetReference();
        engine::EngineConfig config = engine::EngineConfig::Headless(720, 1280);
        config.dataDir = folder.string();
        engine = std::make_unique<engine::Engine>(config);
        game = std::make_unique<brimlow::Klondike>();
        engine::Scene& scene = engine->GetScene();
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Object& background = scene.CreateObject("Background", canvas);
        background.Transform().sizeDelta = {720, 1280};
        root = &scene.CreateObject("GameRoot", canvas);
        root->Transform().Stretch();
        auto& views = root->AddComponent<brimlow::TableView>();
        views.SetGame(game.get());
        manager = &scene.CreateObject("KlondikeManager").AddComponent<brimlow::KlondikeManager>();
        manager->SetGame(game.get(), &views, root);
        random = std::make_unique<brimlow::SeededRandom>(7);
        // The seeded source is in place before Settle runs the first frames, so the shuffles
        // repeat from run to run.
        manager->SetShuffleRandom(random.get());
        screens = &brimlow::ScreenScene::Build(*engine, {canvas, &background, root, manager});
        // Posted can count these names alone; for any other it gives 0 unless a test adds its own
        // listener that fills posted.
        for (std::string_view name :
             {"Game_NewGame", "Game_Hint", "Game_Undo", "Game_ReplaceGame", "UI_StopHint", "UI_ShowDaily",
              "UI_ShowLanguage", "UI_ShowGuide", "UI_ShowTheme", "Game_StartComplete", "UI_ShowBottom"})
            engine->GetMessages().AddListener(name,
                                              [this](const engine::Message& m) { posted.push_back(m.name); });
        Settle();
    }

    // Frames until the table rests and no dialog, tween or queue moves.
    void Settle(double limit = 60) {
        // The limit is in virtual seconds: at a frameDelta of 1/60, the default 60 allows about
        // 3600 frames. Rest is tested before a frame is stepped, so a scene already at rest does
        // not advance.
        for (double t = 0; t < limit; t += engine->Config().frameDelta) {
            if (Resting()) return;
            engine->StepFrames(1);
        }
        // Records a failure without stopping the test, so the checks that follow still run.
        ADD_FAILURE() << "the scene did not come to rest";
    }

    bool Resting() {
        if (!manager->IsSetUpDone() || manager->IsPlayingByItself() || game->IsCardMoving()) return false;
        if (engine->GetTweens().Count() > 0) return false;
        // Open dialogs do not prevent rest; a dialog in any state other than IDLE does.
        for (auto* dialog : engine->GetScene().FindObjectsOfType<Velquor::UIDialog>())
            if (dialog->GetState() != Velquor::UIDialog::ReadyState::IDLE) return false;
        return true;
    }

    engine::Object* Find(const std::string& path) const { return engine->GetScene().Find(path); }

    // Presses and releases at the centre of the object, a frame each, then lets the scene rest.
    void Tap(const std::string& path) {
        engine::Object* o = Find(path);
        // Ends just this Tap when the path is wrong; the calling test goes on.
        ASSERT_NE(o, nullptr) << path;
        testsupport::TapCentre(*engine, *o);
        Settle();
    }

    void Back() {
        engine->GetInput().InjectBack();
        // The key needs a frame to be taken in. Settle alone might find the scene still at rest
        // and return before the key had any effect.
        engine->StepFrames(1);
        Settle();
    }

    // Names of the open dialogs, bottom to top.
    std::vector<std::string> Open() const {
        std::vector<std::string> names;
        for (const Velquor::UIDialog* dialog : screens->OpenDialogs())
            names.push_back(dialog->GetObject().name);
        return names;
    }

    int Posted(std::string_view name) const {
        int n = 0;
        // Counts everything since posted was last cleared, not since the last tap.
        for (const std::string& p : posted) n += p == name ? 1 : 0;
        return n;
    }

    std::filesystem::path folder;
    // Declared before the engine and so destroyed after it, the same order that TearDown keeps.
    std::unique_ptr<brimlow::Klondike> game;
    std::unique_ptr<brimlow::SeededRandom> random;
    std::unique_ptr<engine::Engine> engine;
    // This pointer and the three below it point into the engine's scene without owning anything,
    // and are valid only until the engine is reset; Launch sets them anew.
    engine::Object* canvas = nullptr;
    engine::Object* root = nullptr;
    brimlow::KlondikeManager* manager = nullptr;
    brimlow::UIController* screens = nullptr;
    std::vector<std::string> posted;
};

}  // namespace screenstest
