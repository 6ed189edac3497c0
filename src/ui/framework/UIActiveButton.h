// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Component.h"
#include "sdk/core/Callback.h"

namespace Velquor {

class UIDialog;

using ButtonClickedEvent = QX::Callback<>;

// A clickable that calls its listeners and then moves between dialogs through the queue:
// closes `from`, opens and closes `loading`, opens `to`, all animated, one after another.
class UIActiveButton : public engine::Component {
public:
    std::vector<UIDialog*> from;
    std::vector<UIDialog*> to;
    UIDialog* loading = nullptr;
    bool interactable = true;
    ButtonClickedEvent onClick;

    // What a click does (when interactable); callable from code. Nothing while the component
    // is disabled or its object inactive.
    void Press();

    bool HandlesPointer() const override { return true; }
    // Drags go on to an enclosing scroll view.
    bool HandlesDrag() const override { return false; }
    void OnPointerClick(engine::PointerEvent&) override;
};

}  // namespace Velquor
