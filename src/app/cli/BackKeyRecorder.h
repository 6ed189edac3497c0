// SPDX-License-Identifier: MIT
#pragma once

#include "control/ScreenControl.h"

namespace brimlow {

// The screens as the table's controller sees them, keeping whether the last back key it passed
// on was taken by a dialog (the driver answers with it).
class BackKeyRecorder : public ScreenControl {
public:
    explicit BackKeyRecorder(ScreenControl& screens) : screens(screens) {}

    bool OnBackKeyDown() override {
        ++asked;
        handled = screens.OnBackKeyDown();
        return handled;
    }
    void ShowDailyTip() override { screens.ShowDailyTip(); }
    void InitLoading() override { screens.InitLoading(); }
    void HideLoading() override { screens.HideLoading(); }

    // Back keys passed on so far, and the last answer.
    int asked = 0;
    bool handled = false;

private:
    ScreenControl& screens;
};

}  // namespace brimlow
