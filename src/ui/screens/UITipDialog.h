// SPDX-License-Identifier: MIT
#pragma once

#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
}

namespace brimlow {

// A small tip with a close button and one button that acts: by default both close the tip.
class UITipDialog : public UIMyDialog {
public:
    engine::Button* closeBtn = nullptr;
    engine::Button* playBtn = nullptr;

    void Start() override { Bind(); }
    // Binds the buttons (once); the templates do it as they make the tip.
    void Bind();
    void OnCloseClick();
    virtual void OnPlayClick();

protected:
    // Closes through the screen controller when there is one.
    void CloseTip();

private:
    bool bound = false;
};

}  // namespace brimlow
