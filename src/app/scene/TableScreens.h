// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace brimlow {

class TableGame;
class UIController;

// The screens of the table scene: their templates, the screen controller (the table
// controller's screens, the table as its dialog, the theme's background behind the table, under
// the felt's vignette when there is one) and the dialogs placed in the scene, hidden. The window
// and the command-line driver build the same screens.
UIController& PresentScreens(engine::Engine& engine, engine::Object& canvas, TableGame& table);

}  // namespace brimlow
