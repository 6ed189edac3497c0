// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"

namespace Velquor {

class SlicedImage;

// Shows the state of the button on its object through the SlicedImage there: darker while
// pressed, faded while not interactable.
class ButtonFace : public engine::Component {
public:
    bool HandlesPointer() const override { return true; }
    bool HandlesDrag() const override { return false; }
    void OnPointerDown(engine::PointerEvent&) override;
    void OnPointerUp(engine::PointerEvent&) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Show();
    bool pressed = false;
    bool shownPressed = false;
    bool shownInteractable = true;
};

}  // namespace Velquor
