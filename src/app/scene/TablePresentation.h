// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace brimlow {

class TableGame;

// Dresses the table of the game scene: the view templates with the card art, the current
// theme's background behind the table (following the theme setting), the foundation bursts,
// the desktop shortcuts, and the canvas's reference size renewed when the screen changes.
// Call right after the TableGame is built, before the first frame (the controller makes the
// card views during its set-up).
void PresentTable(engine::Engine& engine, engine::Object& canvas, TableGame& table);

}  // namespace brimlow
