// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "engine/Task.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Text;
}

namespace brimlow {

// A short toast: shown directly (outside the dialog order, so the back key does not see it),
// its "Open" clip pops it in, holds it and fades it out; the clip's hide event ends it.
class UIFloatTip : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIFloatTip";
    static constexpr std::string_view HIDE_EVENT = "SetHide";
    static constexpr float HIDE_DELAY = 0.5f;

    engine::Text* text = nullptr;

    // Shows s; a toast still showing takes the new text and starts its sequence again.
    void Toast(const std::string& s);
    // 0.5 s later the toast's object is deactivated, without the close sequence.
    void SetHide();

private:
    engine::Task HideLater();

    engine::TaskHandle hiding;
};

}  // namespace brimlow
