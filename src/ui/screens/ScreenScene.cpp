// SPDX-License-Identifier: MIT
#include "ui/screens/ScreenScene.h"

#include "control/Control.h"
#include "control/KlondikeManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "ui/framework/UIDialog.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UIBgPanel.h"
#include "ui/screens/UIBottom.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UIDev.h"
#include "ui/screens/UIMenu.h"
#include "ui/screens/UIOption.h"
#include "ui/screens/UIStatistics.h"

namespace brimlow {

// Sets up the screens in an order that matters: the templates are registered first because the
// later steps create objects by template name, then the controller is made, then the table's
// background and tap handling, the bars and the dialogs. A null tableRoot, canvas or manager skips
// the steps that need it, while the controller is created and returned regardless.
UIController& ScreenScene::Build(engine::Engine& engine, const Parts& parts) {
    ScreenTemplates::Register(engine);
    engine::Templates& templates = engine.GetTemplates();
    UIController& screens = engine.GetScene().CreateObject("UIController").AddComponent<UIController>();
    screens.canvasGo = parts.canvas;
    screens.themeParent = parts.themeParent;

    if (engine::Object* table = parts.tableRoot) {
        screens.uiGame = &table->AddComponent<Velquor::UIDialog>();
        // The table lies below the top bar.
        engine::RectTransform& t = table->Transform();
        t.Stretch();
        // With stretched anchors the size is relative to the parent: the table becomes 80 shorter
        // and then moves down by half of that, 40, so its top edge drops by 80 and its bottom edge
        // stays put.
        t.sizeDelta = {0, -TOP_BAR_HEIGHT};
        t.anchoredPosition = {0, -TOP_BAR_HEIGHT / 2};
        auto& background = table->AddComponent<UIBgPanel>();
        background.bgTapEvent = &table->AddComponent<BgTapTrigger>();
    }
    if (parts.canvas != nullptr) {
        templates.Instantiate("Prefabs/UITop", parts.canvas);
        templates.Instantiate("Prefabs/UIAutoComplete", parts.canvas);
        if (engine::Object* bar = templates.Instantiate("Prefabs/UIBottom", parts.canvas))
            screens.uiBottom = bar->GetComponent<UIBottom>();
        // Control is looked up on the object that carries UIBottom, so the bottom bar has to exist
        // first; without a UIBottom the menu and the options are handed null.
        Control* control =
            screens.uiBottom != nullptr ? screens.uiBottom->GetObject().GetComponent<Control>() : nullptr;
        screens.uiMenu = Velquor::UIDialog::Create<UIMenu>(parts.canvas, UIMenu::TEMPLATE);
        screens.uiOption = Velquor::UIDialog::Create<UIOption>(parts.canvas, UIOption::TEMPLATE);
        screens.uiStatistics = Velquor::UIDialog::Create<UIStatistics>(parts.canvas, UIStatistics::TEMPLATE);
        if (screens.uiMenu != nullptr) screens.uiMenu->control = control;
        if (screens.uiOption != nullptr) screens.uiOption->control = control;
    }
    screens.PlacePromptDialogs();
    screens.GetObject().AddComponent<DevPanelKey>();
    screens.PlaceDailyAndTheme();
    // The first frame already shows the theme's background.
    screens.SetGameTheme();
    // Comes last, so that the manager receives a controller whose dialogs and theme are already
    // placed.
    if (parts.manager != nullptr) parts.manager->SetScreens(&screens);
    return screens;
}

}  // namespace brimlow
