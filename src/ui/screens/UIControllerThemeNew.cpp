// SPDX-License-Identifier: MIT
// UIController: the dialog of a theme just won. The theme screen's branch brings the dialog;
// until then the result screen goes on at once.
#include "sdk/core/QXLog.h"
#include "ui/screens/UIController.h"

namespace brimlow {

void UIController::ShowThemeNew(const ThemeData& data, QX::Callback<> afterCloseCallback) {
    QX::QXLog::Debug("ShowThemeNew : " + data.id);
    if (afterCloseCallback) afterCloseCallback();
}

}  // namespace brimlow
