// SPDX-License-Identifier: MIT
#include "app/scene/TablePresentation.h"

#include <ctime>

#include "app/scene/TableGame.h"
#include "control/GameStart.h"
#include "data/SettingManager.h"
#include "data/ThemeManager.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "view/CanvasResolutionTools.h"
#include "view/CollectEffects.h"
#include "view/DesktopShortcuts.h"
#include "view/DeviceOrientationChange.h"
#include "view/TableBackground.h"
#include "view/TableView.h"
#include "view/ViewTemplates.h"

namespace brimlow {

namespace {

std::optional<std::string> CurrentThemePicture() {
    ThemeManager* themes = ThemeManager::Instance();
    if (themes == nullptr || !themes->IsInit()) return std::nullopt;
    std::optional<ThemeData> theme = themes->GetThemeData();
    return theme ? std::optional<std::string>(theme->res) : std::nullopt;
}

// What the New Game button posts: a random deal in the player's draw mode, started now.
void PostNewGame() {
    GameStart start;
    if (const SettingManager* settings = SettingManager::Instance()) start.isDraw3 = settings->Draw3();
    start.dateTime = std::time(nullptr);
    start.mode = GameMode::Random;
    EventManager::PostMessageData(MsgType::Game_NewGame, start);
}

}  // namespace

void PresentTable(engine::Engine& engine, engine::Object& canvas, TableGame& table) {
    RegisterViewTemplates(engine);

    // Behind the table and under the felt's vignette when there is one, so the rim still
    // darkens the picture's edges.
    engine::Object& backdrop = engine.GetScene().CreateObject("Background", &canvas);
    backdrop.Transform().sizeDelta = {720, 1280};
    int index = table.Root().GetSiblingIndex();
    if (engine::Object* rim = canvas.Find("Vignette")) index = rim->GetSiblingIndex();
    backdrop.SetSiblingIndex(index);
    backdrop.AddComponent<TableBackground>().currentRes = CurrentThemePicture;

    engine::Object& root = table.Root();
    root.AddComponent<CollectEffects>().Attach(table.Views());
    root.AddComponent<DesktopShortcuts>().newGame = PostNewGame;

    // A new screen size gives the canvas the reference size again.
    auto& resolution = root.AddComponent<CanvasResolutionTools>();
    if (engine::Canvas* scaler = canvas.GetComponent<engine::Canvas>()) resolution.canvasList = {scaler};
    if (engine::Canvas* ads = table.AdCanvas().GetComponent<engine::Canvas>())
        resolution.canvasList.push_back(ads);
    root.AddComponent<DeviceOrientationChange>().OnResolutionChange.AddListener(
        [&resolution] { resolution.UpdateReferenceResolution(); });
}

}  // namespace brimlow
