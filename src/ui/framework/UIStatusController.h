// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Object;
}

namespace Velquor {

class UIDialog;

// One look of a UIStatusController, and where a click in that look leads.
struct UIStatusConfig {
    std::vector<engine::Object*> objShow;
    std::vector<engine::Object*> objHide;
    UIDialog* from = nullptr;     // closed on click
    UIDialog* loading = nullptr;  // opened and closed on click
    UIDialog* to = nullptr;       // opened on click
    // Given to the status controller on the `to` dialog's object, if it has one.
    int status = 0;
};

// Switches between configured looks (objects shown and hidden per status), shows a number on
// uiIndex, and, while interactable, moves between dialogs through the queue on a click.
class UIStatusController : public engine::Component {
public:
    // A look switcher unless asked: clicks pass to what lies around it.
    bool interactable = false;
    int currentStatus = 0;
    // An object holding (or above) the text label that SetIndexText writes.
    engine::Object* uiIndex = nullptr;
    std::vector<UIStatusConfig> statusConfigs;

    // Statuses outside the list change nothing.
    void SetStatus(int st);
    void SetIndexText(int index);

    bool HandlesPointer() const override { return interactable; }
    bool HandlesDrag() const override { return false; }
    void OnPointerClick(engine::PointerEvent&) override;
    void OnDestroy() override;
};

}  // namespace Velquor
