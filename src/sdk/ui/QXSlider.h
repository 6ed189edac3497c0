// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/Component.h"

namespace engine {
class Object;
struct PointerEvent;
}  // namespace engine

namespace QX {

// A horizontal slider over its object's rect (the track): pressing or dragging on it sets the
// value from 0 at the left edge to 1 at the right, shown by `fill` (stretched from the left)
// and `handle` (moved along). A click on the track is also reported, with the event.
class QXSlider : public engine::Component {
public:
    engine::Object* fill = nullptr;
    engine::Object* handle = nullptr;
    std::function<void(float value)> onValueChanged;
    std::function<void(engine::PointerEvent& event)> onBackgroundClick;

    float Value() const { return value; }
    // Clamped to 0..1; listeners hear of a change only.
    void SetValue(float newValue);

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnPointerClick(engine::PointerEvent& event) override;

private:
    void FromPointer(const engine::PointerEvent& event);
    void ShowValue();

    float value = 0;
};

}  // namespace QX
