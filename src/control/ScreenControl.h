// SPDX-License-Identifier: MIT
#pragma once

namespace brimlow {

// What the table controller needs of the screen controller and the loading cover. The base
// answers as a table without screens: no dialog takes the back key, nothing is shown.
class ScreenControl {
public:
    virtual ~ScreenControl() = default;
    // True when a dialog took the back key.
    virtual bool OnBackKeyDown() { return false; }
    virtual void ShowDailyTip() {}
    // A deal (new or replayed) begins: what was shown about the last game goes.
    virtual void OnDeal() {}
    virtual void InitLoading() {}
    virtual void HideLoading() {}
};

}  // namespace brimlow
