// SPDX-License-Identifier: MIT
#include "engine/Button.h"

#include "engine/Image.h"
#include "engine/Object.h"

namespace engine {

// Turns pointer events into listener calls and visible state. A button's pointer handlers set its
// pressed flag, which ShowState combines with interactable to pick the image's tint, while a
// toggle's click goes through SetIsOn to flip the value and its graphic.
void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // A copy: a listener may change the list.
    auto listeners = onClick;
    for (auto& fn : listeners)
        if (fn) fn();
}

void Button::OnPointerDown(PointerEvent&) {
    pressed = interactable;
    ShowState();
}

void Button::OnPointerUp(PointerEvent&) {
    pressed = false;
    ShowState();
}

void Button::OnPointerClick(PointerEvent&) {
    Click();
}

void Button::OnDisable() {
    pressed = false;
    ShowState();
}

void Button::ShowState() {
    Image* image = GetObject().GetComponent<Image>();
    if (!image) return;
    if (!interactable)
        image->tint = {200, 200, 200, 128};
    else if (pressed)
        image->tint = {200, 200, 200, 255};
    else
        image->tint = WHITE;
}

void Toggle::SetIsOn(bool value, bool notify) {
    bool changed = value != isOn;
    isOn = value;
    if (graphic) graphic->SetActive(isOn);
    // The graphic is already set by now, so a call with an unchanged value still brings it in
    // line, but listeners hear real changes only.
    if (!changed || !notify) return;
    auto listeners = onValueChanged;
    for (auto& fn : listeners)
        if (fn) fn(isOn);
}

void Toggle::Start() {
    if (graphic) graphic->SetActive(isOn);
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (interactable) SetIsOn(!isOn);
}

}  // namespace engine
