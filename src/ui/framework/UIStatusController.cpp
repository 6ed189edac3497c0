// SPDX-License-Identifier: MIT
#include "ui/framework/UIStatusController.h"

#include <string>

#include "engine/Object.h"
#include "engine/Text.h"
#include "ui/framework/UIActionManager.h"
#include "ui/framework/UIDialog.h"

namespace Velquor {

using ActionType = UIAction::ActionType;

// Applies a configured look by switching objects on and off, and turns a click into a series of
// dialog actions on the shared queue. The current status selects both the look and the
// configuration that a click reads, and a status outside the list leaves everything as it was.
void UIStatusController::SetStatus(int st) {
    if (st < 0 || st >= static_cast<int>(statusConfigs.size())) return;
    // A copy: showing an object may run code that changes the list.
    const UIStatusConfig config = statusConfigs[static_cast<std::size_t>(st)];
    for (engine::Object* o : config.objShow)
        if (o != nullptr) o->SetActive(true);
    // Hiding comes second, so an object in both lists ends up inactive.
    for (engine::Object* o : config.objHide)
        if (o != nullptr) o->SetActive(false);
    currentStatus = st;
}

void UIStatusController::SetIndexText(int index) {
    if (uiIndex == nullptr) return;
    if (auto* label = uiIndex->GetComponentInChildren<engine::Text>(true)) label->text = std::to_string(index);
}

void UIStatusController::OnPointerClick(engine::PointerEvent&) {
    // currentStatus is a public field that can be set without SetStatus, so its range is checked
    // again before it is used as an index.
    if (!interactable || currentStatus < 0 || currentStatus >= static_cast<int>(statusConfigs.size())) return;
    UIActionManager* manager = UIActionManager::Instance();
    if (manager == nullptr) return;
    const UIStatusConfig config = statusConfigs[static_cast<std::size_t>(currentStatus)];
    if (config.from != nullptr) manager->AppendQueue(config.from, ActionType::DIALOG_CLOSE, true);
    if (config.loading != nullptr)
        manager->AppendQueue(config.loading, ActionType::DIALOG_OPEN, true)
            .AppendQueue(config.loading, ActionType::DIALOG_CLOSE, true);
    if (config.to != nullptr) {
        manager->AppendQueue(config.to, ActionType::DIALOG_OPEN, true);
        if (auto* next = config.to->GetObject().GetComponent<UIStatusController>())
            manager->AppendQueue(next, ActionType::STATUS_CHANGE, config.status);
    }
    // Runs only after the whole chain is queued: close from, open and close loading, open to, then
    // its status.
    manager->RunQueue();
}

void UIStatusController::OnDestroy() {
    if (UIActionManager* manager = UIActionManager::Existing()) manager->Forget(*this);
}

}  // namespace Velquor
