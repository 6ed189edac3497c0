// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace brimlow {

// Builds the table scene: a canvas at the design resolution covered by the felt.
// Returns the canvas object, under which the table's views go.
engine::Object& BuildTableScene(engine::Engine& engine);

// Opens the window on the felt's colour at once, ahead of the screens, whose pictures take most
// of the start (the table itself shows a few frames later).
void ShowFelt(engine::Engine& engine);

}  // namespace brimlow
