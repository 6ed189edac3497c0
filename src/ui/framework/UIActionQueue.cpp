// SPDX-License-Identifier: MIT
#include "ui/framework/UIActionQueue.h"

#include "ui/framework/UIActionManager.h"
#include "ui/framework/Utils.h"

namespace Velquor {

using ActionType = UIAction::ActionType;

void UIActionQueue::Play() {
    UIActionManager* manager = UIActionManager::Instance();
    if (manager == nullptr) return;
    auto skip = [](const UIActionConfig& config) {
        Utils::DebugLog(EventDefine::DebugType::DATA_ERROR, "queue step skipped: \"" + config.arg + "\" is not a number");
    };
    for (const UIActionConfig& config : std::vector<UIActionConfig>(actions)) {
        switch (config.type) {
            case ActionType::DIALOG_OPEN:
            case ActionType::DIALOG_CLOSE:
                manager->AppendQueue(config.dialog, config.type, true);
                break;
            case ActionType::ANIMATOR_PLAY:
            case ActionType::ANIMATOR_STOP:
                manager->AppendQueue(config.animator, config.type, config.arg);
                break;
            case ActionType::STATUS_CHANGE:
                if (auto st = UIAction::ParseStatus(config.arg))
                    manager->AppendQueue(config.stController, config.type, *st);
                else
                    skip(config);
                break;
            case ActionType::WAIT_FOR_SECONDS:
                if (auto seconds = UIAction::ParseSeconds(config.arg))
                    manager->AppendQueue(config.type, static_cast<float>(*seconds));
                else
                    skip(config);
                break;
            default:
                break;
        }
    }
    manager->RunQueue();
}

}  // namespace Velquor
