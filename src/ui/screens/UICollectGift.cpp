// SPDX-License-Identifier: MIT
#include "ui/screens/UICollectGift.h"

#include <string>

#include "engine/Button.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/screens/UIController.h"

namespace brimlow {

// Shows the reward count in data when the dialog opens, and asks for the counter refresh only
// after it has closed; the bound flag keeps repeated Bind calls from adding a second close
// listener to the button.
void UICollectGift::Bind() {
    if (bound) return;
    bound = true;
    if (okBtn != nullptr) okBtn->AddListener([this] { UIController::CloseDialog(this, true); });
}

void UICollectGift::BeforeShow() {
    UIMyDialog::BeforeShow();
    if (countText != nullptr) countText->text = "+ " + std::to_string(data.count);
}

void UICollectGift::AfterClose() {
    UIMyDialog::AfterClose();
    EventManager::PostMessage(MsgType::UI_MagicRefresh);
}

}  // namespace brimlow
