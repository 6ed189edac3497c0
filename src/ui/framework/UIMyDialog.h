// SPDX-License-Identifier: MIT
#pragma once

#include "ui/framework/UIDialog.h"

namespace brimlow {

// Base of the game's dialogs: a slide-in sound as it opens and a slide-out sound once it has
// closed (when the sound setting is on). Derived dialogs that override BeforeShow or AfterClose
// call these.
class UIMyDialog : public Velquor::UIDialog {
protected:
    void BeforeShow() override;
    void AfterShow() override {}
    void BeforeClose() override {}
    void AfterClose() override;
};

}  // namespace brimlow
