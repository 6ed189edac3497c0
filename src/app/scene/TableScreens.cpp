// SPDX-License-Identifier: MIT
#include "app/scene/TableScreens.h"

#include "app/scene/TableGame.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "ui/screens/ScreenScene.h"
#include "ui/screens/UIController.h"
#include "view/KeyboardCursor.h"

namespace brimlow {

UIController& PresentScreens(engine::Engine& engine, engine::Object& canvas, TableGame& table) {
    engine::Object& themeParent = engine.GetScene().CreateObject("Background", &canvas);
    themeParent.Transform().sizeDelta = {720, 1280};
    int index = table.Root().GetSiblingIndex();
    if (engine::Object* rim = canvas.Find("Vignette")) index = rim->GetSiblingIndex();
    themeParent.SetSiblingIndex(index);
    UIController& screens = ScreenScene::Build(engine, {&canvas, &themeParent, &table.Root(), &table.Manager()});
    // The table is itself one of the screens' dialogs: the cursor waits only for the others.
    table.Cursor().tableCovered = [&screens] { return screens.IsTableCovered(); };
    return screens;
}

}  // namespace brimlow
