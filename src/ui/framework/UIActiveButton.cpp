// SPDX-License-Identifier: MIT
#include "ui/framework/UIActiveButton.h"

#include "ui/framework/UIActionManager.h"

namespace Velquor {

using ActionType = UIAction::ActionType;

void UIActiveButton::Press() {
    if (!IsActiveAndEnabled()) return;
    if (onClick) onClick();
    UIActionManager* manager = UIActionManager::Instance();
    if (manager == nullptr) return;
    bool appended = false;
    auto append = [&](UIDialog* dialog, ActionType at) {
        manager->AppendQueue(dialog, at, true);
        appended = true;
    };
    // Copies: a listener or a step may change the lists.
    for (UIDialog* dialog : std::vector<UIDialog*>(from)) append(dialog, ActionType::DIALOG_CLOSE);
    if (loading != nullptr) {
        append(loading, ActionType::DIALOG_OPEN);
        append(loading, ActionType::DIALOG_CLOSE);
    }
    for (UIDialog* dialog : std::vector<UIDialog*>(to)) append(dialog, ActionType::DIALOG_OPEN);
    if (appended) manager->RunQueue();
}

void UIActiveButton::OnPointerClick(engine::PointerEvent&) {
    if (interactable) Press();
}

}  // namespace Velquor
