// SPDX-License-Identifier: MIT
#include "app/scene/DesktopWindow.h"

#include "data/SettingManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"

namespace brimlow {

// Carries the window's placement between the engine and SettingManager: Place applies the stored
// one, and a pause stores the current one.
void DesktopWindow::Place() {
    const SettingManager* settings = SettingManager::Instance();
    if (settings != nullptr && settings->Window()) GetEngine().PlaceWindow(*settings->Window());
}

void DesktopWindow::Start() { Place(); }

void DesktopWindow::Update() {
    if (GetEngine().GetInput().KeyPressed(engine::Key::F11)) GetEngine().ToggleFullscreen();
}

void DesktopWindow::OnApplicationPause(bool paused) {
    // Resuming stores nothing.
    if (!paused) return;
    const auto placement = GetEngine().GetWindowPlacement();
    SettingManager* settings = SettingManager::Instance();
    // With no placement to report, the stored one stays as it was.
    if (placement && settings != nullptr) settings->SetWindow(*placement);
}

}  // namespace brimlow
