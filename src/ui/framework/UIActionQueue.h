// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "ui/framework/UIAction.h"

namespace engine {
class Animator;
}

namespace Velquor {

class UIDialog;
class UIStatusController;

// One authored step of a UIActionQueue; arg as in UIAction.
struct UIActionConfig {
    UIAction::ActionType type = UIAction::ActionType::DIALOG_OPEN;
    UIDialog* dialog = nullptr;
    engine::Animator* animator = nullptr;
    UIStatusController* stController = nullptr;
    std::string arg;
};

// A list of steps wired to a control or an animation event: Play queues them all, in order,
// and runs the queue.
class UIActionQueue : public engine::Component {
public:
    std::vector<UIActionConfig> actions;

    // Dialog steps play animated; a status or a wait whose arg is not a number is skipped (logged).
    void Play();
};

}  // namespace Velquor
