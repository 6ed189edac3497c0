// SPDX-License-Identifier: MIT
#include "sdk/ui/QXQuitWindow.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "sdk/ui/QXWidgets.h"

namespace QX {

using namespace QXWidgets;

// Leaves the game by closing the dialog and then sending the app to the background, while Cancel
// only closes; Build lays out the panel and ties its two buttons to the dialog it has just made.
void CloseAndSendToBackground(QXFloatDialog& dialog) {
    // Fetched first because Close ends by destroying the dialog's object.
    engine::Platform& platform = dialog.GetEngine().GetPlatform();
    dialog.Close(true);
    platform.SendToBackground();
}

void QXQuitWindow::Exit() {
    CloseAndSendToBackground(*this);
}

engine::Object& QXQuitWindow::Build(engine::Scene& scene, engine::Object* parent) {
    auto& dialog = NewTemplate<QXQuitWindow>(scene, parent, TEMPLATE);
    engine::Object& safe = *dialog.safeArea;
    engine::Object& panel = Box(safe, "Panel", {600, 400});
    Fill(panel, PANEL);
    Label(Area(panel, "Title", {0, 0.72f}, {1, 1}, 16), "Leave the game?", 44, INK, true);
    Label(Area(panel, "Content", {0, 0.36f}, {1, 0.72f}, 24), "Your game is kept for when you come back.", 30,
          MUTED);
    // Offsets count from the panel's centre: in a panel 400 high, -120 puts the button's centre 80
    // above the bottom edge.
    Button(Box(panel, "Cancel", BUTTON_SIZE, {-130, -120}), "Cancel", GREY, [&dialog] { dialog.Cancel(); });
    Button(Box(panel, "Exit", BUTTON_SIZE, {130, -120}), "Exit", ACCENT, [&dialog] { dialog.Exit(); });
    return dialog.GetObject();
}

}  // namespace QX
