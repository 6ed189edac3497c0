// SPDX-License-Identifier: MIT
#include "ui/framework/ButtonFace.h"

#include "engine/Button.h"
#include "engine/Object.h"
#include "ui/framework/SlicedImage.h"

namespace Velquor {

// Tints the image on its object from a pressed flag, set by pointer events, and the button's
// interactable state, which is polled in `LateUpdate`. `Show` records the state it drew, so that
// the poll redraws only when that differs from the current one. An object without a button counts
// as interactable.
void ButtonFace::OnPointerDown(engine::PointerEvent&) {
    pressed = true;
    Show();
}

void ButtonFace::OnPointerUp(engine::PointerEvent&) {
    pressed = false;
    Show();
}

void ButtonFace::OnDisable() {
    // Otherwise a press cut short by disabling would still show once enabled again.
    pressed = false;
    Show();
}

void ButtonFace::LateUpdate() {
    const engine::Button* button = GetObject().GetComponent<engine::Button>();
    const bool interactable = button == nullptr || button->interactable;
    if (interactable != shownInteractable || pressed != shownPressed) Show();
}

void ButtonFace::Show() {
    const engine::Button* button = GetObject().GetComponent<engine::Button>();
    shownInteractable = button == nullptr || button->interactable;
    // Fading wins over darkening: a press on a button that is not interactable is not shown.
    shownPressed = pressed && shownInteractable;
    SlicedImage* face = GetObject().GetComponent<SlicedImage>();
    if (face == nullptr) return;
    if (!shownInteractable)
        face->tint = {235, 235, 235, 140};
    else if (shownPressed)
        face->tint = {205, 205, 205, 255};
    else
        face->tint = engine::WHITE;
}

}  // namespace Velquor
