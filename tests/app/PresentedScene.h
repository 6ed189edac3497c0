// SPDX-License-Identifier: MIT
#pragma once

// The table as the window dresses it (card art, bars, dialogs) on the headless engine in virtual
// time, with a private data folder and seeded shuffles.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scene/TableGame.h"
#include "app/scene/TablePresentation.h"
#include "control/KlondikeManager.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/Klondike.h"
#include "support/TapCentre.h"
#include "ui/framework/UIDialog.h"
#include "ui/screens/UIController.h"
#include "view/ShareData.h"

namespace apptest {

class PresentedScene {
public:
    PresentedScene() {
        std::string pattern = (std::filesystem::temp_directory_path() / "presented-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) folder = pattern;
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
    }
    ~PresentedScene() {
        engine.reset();
        table.reset();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    PresentedScene(const PresentedScene&) = delete;
    PresentedScene& operator=(const PresentedScene&) = delete;

    // Frames until the table rests and no dialog or tween moves.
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

    // Presses and releases at the centre of the object, a frame each, then lets it rest.
    void Tap(const std::string& path) {
        engine::Object* o = engine->GetScene().Find(path);
        ASSERT_NE(o, nullptr) << path;
        testsupport::TapCentre(*engine, *o);
        Settle();
    }

    std::filesystem::path folder;
    // The table outlives the engine: the card views hold its cards.
    std::unique_ptr<brimlow::TableGame> table;
    std::unique_ptr<engine::Engine> engine;
    engine::Object* canvas = nullptr;
    brimlow::UIController* screens = nullptr;
};

}  // namespace apptest
