// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/Component.h"

namespace brimlow {

// Keyboard conveniences on the desktop, posting the same messages as the table's buttons:
// Ctrl+Z undo, H hint, N new game. Escape is the engine's back key and needs nothing here.
class DesktopShortcuts : public engine::Component {
public:
    // What the New Game button does (it posts Game_NewGame with a start record the scene
    // assembly makes from the settings); nothing when unset.
    std::function<void()> newGame;

    void Update() override;
};

}  // namespace brimlow
