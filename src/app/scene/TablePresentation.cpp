// SPDX-License-Identifier: MIT
#include "app/scene/TablePresentation.h"

#include <cstdio>
#include <string>

#include "app/scene/TableGame.h"
#include "app/scene/TableScreens.h"
#include "control/Control.h"
#include "data/DataFolderWarning.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/UIBottom.h"
#include "ui/screens/UIController.h"
#include "view/CanvasResolutionTools.h"
#include "view/CollectEffects.h"
#include "view/DesktopShortcuts.h"
#include "view/DeviceOrientationChange.h"
#include "view/TableView.h"
#include "view/ViewTemplates.h"

namespace brimlow {

// Dresses an already built table with its templates, screens, effects and shortcuts, and passes
// save failures on to the player. PresentTable registers the view templates first, builds the
// screens, then adds components to the table root whose callbacks refer to the screens and to one
// another, so those objects must outlive the callbacks. WarnWhenSavesFail is a separate hook on
// the preference store.
UIController& PresentTable(engine::Engine& engine, engine::Object& canvas, TableGame& table) {
    RegisterViewTemplates(engine);

    UIController& screens = PresentScreens(engine, canvas, table);

    engine::Object& root = table.Root();
    root.AddComponent<CollectEffects>().Attach(table.Views());
    auto& shortcuts = root.AddComponent<DesktopShortcuts>();
    // What the bar's New Game button does.
    Control* control =
        screens.uiBottom != nullptr ? screens.uiBottom->GetObject().GetComponent<Control>() : nullptr;
    // The control is looked up once and captured by value; without a bottom bar, or a Control on
    // it, the shortcut does nothing.
    shortcuts.newGame = [control] {
        if (control != nullptr) control->NewGame();
    };
    shortcuts.tableCovered = [&screens] { return screens.IsTableCovered(); };

    // A new screen size gives the canvas the reference size again.
    auto& resolution = root.AddComponent<CanvasResolutionTools>();
    if (engine::Canvas* scaler = canvas.GetComponent<engine::Canvas>()) resolution.canvasList = {scaler};
    if (engine::Canvas* ads = table.AdCanvas().GetComponent<engine::Canvas>())
        resolution.canvasList.push_back(ads);
    root.AddComponent<DeviceOrientationChange>().OnResolutionChange.AddListener(
        [&resolution] { resolution.UpdateReferenceResolution(); });
    return screens;
}

void WarnWhenSavesFail(engine::Engine& engine, const char* program) {
    engine::PrefStore& prefs = engine.GetPrefs();
    // `program` is kept as a bare pointer and the store by reference, so both must live as long as
    // the handler.
    prefs.OnSaveFailure([&prefs, program](const std::string& reason) {
        std::fprintf(stderr, "%s: warning: %s\n", program, SaveFailureWarning(prefs, reason).c_str());
        // The screens are looked up when a save fails, so the handler may be installed before they
        // exist; until then only standard error gets the message.
        if (UIController* ui = UIController::Instance()) ui->ShowNoticeWhenReady(LocalizedText::Localize("save.failed"));
    });
}

}  // namespace brimlow
