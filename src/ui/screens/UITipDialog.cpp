// SPDX-License-Identifier: MIT
#include "ui/screens/UITipDialog.h"

#include "engine/Button.h"
#include "ui/screens/UIController.h"

namespace brimlow {

// Wires a tip's two buttons to handlers that both end in CloseTip; OnPlayClick is virtual, so a
// derived tip can put its own action behind playBtn.
void UITipDialog::Bind() {
    if (bound) return;
    bound = true;
    if (closeBtn != nullptr) closeBtn->AddListener([this] { OnCloseClick(); });
    if (playBtn != nullptr) playBtn->AddListener([this] { OnPlayClick(); });
}

void UITipDialog::OnCloseClick() {
    CloseTip();
}

void UITipDialog::OnPlayClick() {
    CloseTip();
}

void UITipDialog::CloseTip() {
    UIController::CloseDialog(this, true);
}

}  // namespace brimlow
