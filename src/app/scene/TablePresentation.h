// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace brimlow {

class TableGame;
class UIController;

// Dresses the table of the game scene: the view templates with the card art, the screens (see
// TableScreens) with the current theme's background behind the table, the foundation bursts,
// the desktop shortcuts (quiet while a dialog covers the table), and the canvas's reference
// size renewed when the screen changes. Call right after the TableGame is built, before the
// first frame (the controller makes the card views during its set-up).
UIController& PresentTable(engine::Engine& engine, engine::Object& canvas, TableGame& table);

// A save that fails once the game is under way (a full disk, say) is said on standard error as
// "PROGRAM: warning: ..." and shown to the player on the table ("save.failed"), once until a
// save succeeds again.
void WarnWhenSavesFail(engine::Engine& engine, const char* program);

}  // namespace brimlow
