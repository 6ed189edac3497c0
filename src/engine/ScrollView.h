// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Object;

// Drags `content` inside its own rect (the viewport, which clips its children). Content is
// laid out from the viewport's top: anchoredPosition.y 0 shows its top, larger values scroll
// down to (content height - viewport height). After a release it glides and slows down.
class ScrollView : public Component {
public:
    Object* content = nullptr;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    // Velocity kept after one second of gliding.
    float decelerationRate = 0.135f;

    // 1 at the top, 0 at the bottom, as lists usually count it.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() { velocity = {}; }

    void Awake() override;
    void Update() override;
    bool HandlesPointer() const override { return true; }
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;

private:
    Vec2 MaxOffset() const;
    void Clamp();
    float UnitsPerPixel() const;

    Vec2 velocity{};
    bool dragging = false;
};

}  // namespace engine
