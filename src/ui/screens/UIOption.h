// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/MessageDispatcher.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace brimlow {

class Control;

// The options: hints, sound, draw three (a change asks first, then deals a new winnable game),
// the left-handed layout, the magic wand, the winnable indicator, the language, the guide, and
// the progress file's export and import.
class UIOption : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIOption";

    engine::Toggle* hintToggle = nullptr;
    engine::Toggle* soundToggle = nullptr;
    engine::Toggle* draw3Toggle = nullptr;
    engine::Toggle* lefthandToggle = nullptr;
    engine::Toggle* magicWandToggle = nullptr;
    // The top bar's "winnable" / "no longer winnable".
    engine::Toggle* winnableToggle = nullptr;
    // The current language's name, as the language list shows it.
    engine::Text* languageText = nullptr;
    engine::Button* guideBtn = nullptr;
    engine::Button* exportBtn = nullptr;
    engine::Button* importBtn = nullptr;
    Control* control = nullptr;

    void OnDraw3Changed(bool value);
    void SetLanguageText();
    // The switches show the stored settings (as on opening; again after an import replaced them).
    void ShowSettings();

    // Binds the toggles and buttons (once); the template does it as it makes the screen.
    void Bind();
    void Start() override { Bind(); }
    void OnDestroy() override;

protected:
    void BeforeShow() override;

private:
    // The toggle shows the stored draw mode again.
    void ShowDraw3Setting();

    bool bound = false;
    engine::ListenerId languageListener = 0;
};

}  // namespace brimlow
