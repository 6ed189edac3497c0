// SPDX-License-Identifier: MIT
#include "sdk/ui/QXSlider.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace QX {

// Turns a press or drag into a fraction of the track's width, stores it and moves fill and handle
// to match. Pointer input goes through SetValue like direct calls do, so listeners are told the
// same way, after the value is stored and drawn.
void QXSlider::SetValue(float newValue) {
    newValue = std::clamp(newValue, 0.0f, 1.0f);
    const bool changed = newValue != value;
    value = newValue;
    ShowValue();
    if (changed && onValueChanged) onValueChanged(value);
}

void QXSlider::ShowValue() {
    if (fill != nullptr) {
        auto& t = fill->Transform();
        t.SetAnchors({0, 0}, {value, 1});
        t.sizeDelta = {0, 0};
        t.anchoredPosition = {0, 0};
    }
    if (handle != nullptr) {
        auto& t = handle->Transform();
        t.SetAnchors({value, 0.5f}, {value, 0.5f});
        t.anchoredPosition = {0, 0};
    }
}

void QXSlider::FromPointer(const engine::PointerEvent& event) {
    const engine::Rect rect = GetObject().Transform().LocalRect();
    // A track without width would mean dividing by zero.
    if (rect.w <= 0) return;
    const engine::Vec2 local = engine::Canvas::ScreenToCanvas(event.position, GetObject());
    // With a left edge at -100 and a width of 200, a pointer at 50 gives 0.75.
    SetValue((local.x - rect.x) / rect.w);
}

void QXSlider::OnPointerDown(engine::PointerEvent& event) {
    FromPointer(event);
}

void QXSlider::OnDrag(engine::PointerEvent& event) {
    FromPointer(event);
}

void QXSlider::OnPointerClick(engine::PointerEvent& event) {
    if (onBackgroundClick) onBackgroundClick(event);
}

}  // namespace QX
