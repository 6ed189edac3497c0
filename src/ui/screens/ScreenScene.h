// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace brimlow {

class KlondikeManager;
class UIController;

// Puts the screens into a table scene: registers their templates, makes the screen controller,
// the table's bars over the table (whose root makes room for the top bar) and the dialogs placed
// in the scene (hidden), the current theme's background in themeParent, and hands the controller
// to the table's controller as its screens. Before the first frame.
struct ScreenScene {
    // The room the top bar takes above the table.
    static constexpr float TOP_BAR_HEIGHT = 80;

    struct Parts {
        engine::Object* canvas = nullptr;
        engine::Object* themeParent = nullptr;
        // The table's root: the table as a dialog, the background tap, the bars' room.
        engine::Object* tableRoot = nullptr;
        KlondikeManager* manager = nullptr;  // may be null (no table controller)
    };

    static UIController& Build(engine::Engine& engine, const Parts& parts);
};

}  // namespace brimlow
