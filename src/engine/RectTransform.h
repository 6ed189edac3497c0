// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Math.h"

namespace engine {

class Object;

// The rectangle of an object inside its parent's rectangle. Local space has y growing upwards
// and its origin at the object's pivot; anchors and pivot are fractions of the parent / own rect.
class RectTransform {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};   // pivot relative to the anchor reference point
    Vec2 sizeDelta{100, 100};  // size minus the anchors' span
    Vec2 localScale{1, 1};
    float localRotation = 0;  // degrees, counter-clockwise

    explicit RectTransform(Object& owner) : owner(&owner) {}

    // Size of the rect in its own units (before scale).
    Vec2 Size() const;
    // The rect in local space: (x, y) is the bottom-left corner relative to the pivot.
    Rect LocalRect() const;
    // The pivot's position in the parent's local space.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    // Maps local space to the parent's local space.
    Affine LocalToParent() const;
    // The same with the parent's rect already known (tree walks).
    Vec2 SizeIn(Vec2 parentSize) const { return (anchorMax - anchorMin) * parentSize + sizeDelta; }
    Affine LocalToParent(const Rect& parentRect) const;

    // Anchors spanning the whole parent with no margins.
    void Stretch();
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }

    // Size of the space the rect is laid out in (the parent's rect, or the root space).
    Vec2 ParentSize() const;
    // The parent's rect in the parent's local space.
    Rect ParentRect() const;

private:
    Object* owner;
};

}  // namespace engine
