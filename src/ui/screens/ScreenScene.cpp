// SPDX-License-Identifier: MIT
#include "ui/screens/ScreenScene.h"

#include "control/Control.h"
#include "control/KlondikeManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "ui/framework/UIDialog.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UIController.h"

namespace brimlow {

UIController& ScreenScene::Build(engine::Engine& engine, const Parts& parts) {
    ScreenTemplates::Register(engine);
    engine::Object& root = engine.GetScene().CreateObject("UIController");
    root.AddComponent<Control>();
    UIController& screens = root.AddComponent<UIController>();
    screens.canvasGo = parts.canvas;
    screens.themeParent = parts.themeParent;
    if (parts.tableRoot != nullptr) screens.uiGame = &parts.tableRoot->AddComponent<Velquor::UIDialog>();
    screens.PlaceDailyAndTheme();
    // The first frame already shows the theme's background.
    screens.SetGameTheme();
    if (parts.manager != nullptr) parts.manager->SetScreens(&screens);
    return screens;
}

}  // namespace brimlow
