// SPDX-License-Identifier: MIT
#include "app/scene/TableGame.h"

#include <utility>
#include <vector>

#include "control/KlondikeManager.h"
#include "control/LevelDeals.h"
#include "control/SeededRandom.h"
#include "data/DataGameOpts.h"
#include "data/LevelManager.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/Klondike.h"
#include "ui/framework/UIDialog.h"
#include "ui/framework/UITheme.h"
#include "view/KeyboardCursor.h"
#include "view/TableView.h"

namespace brimlow {

TableGame::TableGame(engine::Engine& engine, engine::Object& canvas, const Options& options)
    : game(std::make_unique<Klondike>()), deals(std::make_unique<LevelDeals>()) {
    engine::Scene& scene = engine.GetScene();
    // One finger plays: a second touch must never start another pick-up.
    engine.GetInput().multiTouchEnabled = false;

    engine::Object& database = scene.CreateObject("LevelDBManager");
    database.tag = LevelDatabase::TAG;
    // A missing or damaged file is logged by Open; every game is then a shuffle.
    database.AddComponent<LevelDatabase>().Open(engine.GetResources().FullPath(LEVELS_DATABASE));

    views = &TableView::Create(canvas, *game);
    root = &views->Obj();
    // On the table, so it reads the keys before the controller (made below) reads the back key.
    cursor = &root->AddComponent<KeyboardCursor>();
    cursor->SetGame(game.get());
    cursor->color = Velquor::UITheme::Standard().GetColor("accent");
    cursor->tableCovered = [s = &scene] { return Velquor::UIDialog::TopmostOpen(*s) != nullptr; };

    // A canvas of its own made after the table's, so banners and full-screen ads lie above
    // everything on the table.
    adCanvas = &scene.CreateObject("AdCanvas");
    engine::Canvas& adScaler = adCanvas->AddComponent<engine::Canvas>();

    engine::Object& controller = scene.CreateObject("KlondikeManager");
    manager = &controller.AddComponent<KlondikeManager>();
    manager->SetGame(game.get(), views, root);
    manager->SetDeals(options.deals != nullptr ? options.deals : deals.get());
    manager->SetAds(options.ads);
    manager->SetScreens(options.screens);
    manager->SetAdCanvas(adCanvas);
    std::vector<engine::Canvas*> canvases{&adScaler};
    if (engine::Canvas* scaler = canvas.GetComponent<engine::Canvas>())
        canvases.insert(canvases.begin(), scaler);
    manager->SetCanvasList(std::move(canvases));
    if (options.shuffleSeed) {
        shuffleRandom = std::make_unique<SeededRandom>(*options.shuffleSeed);
        manager->SetShuffleRandom(shuffleRandom.get());
        // The choice among the prepared deals, and whether a Random game keeps its prepared
        // deal, are part of a reproducible run too.
        const auto seed = static_cast<unsigned>(*options.shuffleSeed);
        if (LevelManager* levels = LevelManager::Instance()) levels->SetSeed(seed);
        if (DataGameOpts* opts = DataGameOpts::Instance()) opts->Seed(seed);
    }
}

TableGame::~TableGame() = default;

}  // namespace brimlow
