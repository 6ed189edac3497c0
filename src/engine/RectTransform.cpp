// SPDX-License-Identifier: MIT
#include "engine/RectTransform.h"

#include "engine/Canvas.h"
#include "engine/Object.h"

namespace engine {

// Turns anchors, pivot and offsets into sizes, positions and a matrix, worked out afresh on every
// call. Size and ParentSize call each other up the tree until an object without a parent takes its
// space from Canvas, so a query costs a step per ancestor. LocalToParent with the parent's rect
// passed in skips that climb.
Vec2 RectTransform::ParentSize() const {
    if (Object* p = owner->Parent()) return p->Transform().Size();
    return Canvas::RootSpaceSize(*owner);
}

Rect RectTransform::ParentRect() const {
    Vec2 size = ParentSize();
    // The root space is centred on the screen, like a pivot of (0.5, 0.5).
    Vec2 parentPivot = owner->Parent() ? owner->Parent()->Transform().pivot : Vec2{0.5f, 0.5f};
    return {-size.x * parentPivot.x, -size.y * parentPivot.y, size.x, size.y};
}

Vec2 RectTransform::Size() const {
    return (anchorMax - anchorMin) * ParentSize() + sizeDelta;
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

namespace {
// The point anchoredPosition is measured from, the pivot's fraction of the way between the
// anchors. With parent x -50 and width 100, anchors 0 and 1 and pivot 0.25, x is -50 + 0.25 * 100
// = -25.
Vec2 AnchorReference(const RectTransform& t, const Rect& parent) {
    Vec2 min{parent.x, parent.y};
    Vec2 size{parent.w, parent.h};
    Vec2 lo = min + t.anchorMin * size;
    Vec2 hi = min + t.anchorMax * size;
    return lo + (hi - lo) * t.pivot;
}
}  // namespace

Vec2 RectTransform::LocalPosition() const {
    return AnchorReference(*this, ParentRect()) + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vec2 position) {
    // Solved against the current anchors and pivot, so changing those afterwards moves the object.
    anchoredPosition = position - AnchorReference(*this, ParentRect());
}

Affine RectTransform::LocalToParent() const {
    return LocalToParent(ParentRect());
}

Affine RectTransform::LocalToParent(const Rect& parentRect) const {
    Vec2 position = AnchorReference(*this, parentRect) + anchoredPosition;
    Affine m = Affine::Translate(position);
    if (localRotation != 0) m = m * Affine::Rotate(localRotation);
    if (localScale.x != 1 || localScale.y != 1) m = m * Affine::Scale(localScale);
    return m;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

}  // namespace engine
