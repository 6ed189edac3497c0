// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace brimlow {

class Control;

// The game menu: a new game (random or a winnable deal), the daily challenge, a replay of the
// deal, the rewind of a table that can no longer be won, the statistics and the options. Every
// button closes the menu.
class UIMenu : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIMenu";

    engine::Button* newGameBtn = nullptr;
    engine::Button* winningNewGameBtn = nullptr;
    engine::Button* dailyBtn = nullptr;
    engine::Button* replayGameBtn = nullptr;
    // Shown while the table can no longer be won.
    engine::Button* rewindBtn = nullptr;
    engine::Button* statisticsBtn = nullptr;
    // The badge on the daily button: today's challenge is still open.
    engine::Object* dailyTipGo = nullptr;
    Control* control = nullptr;

    // Binds the buttons (once); the template does it as it makes the menu.
    void Bind();
    void Start() override { Bind(); }

protected:
    void BeforeShow() override;
    // No closing sound.
    void AfterClose() override {}

private:
    // The button calls the Control's action, then closes the menu.
    void BindAction(engine::Button* button, void (Control::*action)());
    void CloseMenu();
    bool bound = false;
};

}  // namespace brimlow
