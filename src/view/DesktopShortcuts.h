// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/Component.h"

namespace brimlow {

// Keyboard conveniences on the desktop, posting the same messages as the table's buttons:
// Ctrl+Z undo, H hint, N new game, only while nothing covers the table (as its buttons can only
// be pressed then). Escape is the engine's back key and needs nothing here.
class DesktopShortcuts : public engine::Component {
public:
    // What the New Game button does (it posts Game_NewGame with a start record the scene
    // assembly makes from the settings); nothing when unset.
    std::function<void()> newGame;
    // True while a dialog covers the table; unset: never.
    std::function<bool()> tableCovered;

    void Update() override;
};

}  // namespace brimlow
