// SPDX-License-Identifier: MIT
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace engine {
namespace {

// Maps between an object's local space, the root's canvas units and screen pixels. The static
// helpers climb to the root object, take the scale of its canvas (1 without one) and join it with
// the parent transforms into one matrix. Screen rects and point conversions in both directions are
// built on that matrix, so they agree with each other.
const Object& RootOf(const Object& object) {
    const Object* o = &object;
    while (o->Parent()) o = o->Parent();
    return *o;
}

float RootScale(const Object& object) {
    const Canvas* canvas = RootOf(object).RootCanvas();
    return canvas ? canvas->ScaleFactor() : 1.f;
}

}  // namespace

Vec2 Canvas::ScreenSize() const {
    return GetEngine().ScreenSize();
}

float Canvas::ScaleFactor() const {
    Vec2 screen = ScreenSize();
    // Also keeps the logarithms below away from zero and negative sizes.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Blending the logarithms blends the ratios geometrically. A 1440x1280 screen with a 720x1280
    // reference has ratios 2 and 1: match 0 gives 2, match 1 gives 1, and match 0.5 gives about
    // 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

Vec2 Canvas::Size() const {
    return ScreenSize() / ScaleFactor();
}

void Canvas::Awake() {
    // Only a root canvas scales and covers the screen; a nested one keeps its rect.
    Object& o = GetObject();
    if (o.Parent()) return;
    o.canvas = this;
    o.Transform().Stretch();
    o.Transform().pivot = {0.5f, 0.5f};
}

void Canvas::OnDestroy() {
    // A nested canvas never set this pointer, so the check keeps it from clearing another's.
    if (GetObject().canvas == this) GetObject().canvas = nullptr;
}

Vec2 Canvas::RootSpaceSize(const Object& object) {
    Vec2 screen = object.GetEngine().ScreenSize();
    return screen / RootScale(object);
}

Affine Canvas::RootToScreen(const Object& object) {
    Vec2 screen = object.GetEngine().ScreenSize();
    float s = RootScale(object);
    // Root space has its origin at the screen centre with y up. At scale 2 on 1440x1280, the point
    // (10, 20) lands on pixel (740, 600).
    return Affine::Translate(screen / 2) * Affine::Scale({s, -s});
}

Affine Canvas::LocalToScreen(const Object& object) {
    Affine m = object.Transform().LocalToParent();
    // Each parent multiplies from the left, so a point passes through the innermost transform
    // first.
    for (const Object* p = object.Parent(); p; p = p->Parent()) m = p->Transform().LocalToParent() * m;
    return RootToScreen(object) * m;
}

Rect Canvas::BoundsOnScreen(const Affine& toScreen, const Rect& r) {
    // All four corners are needed, since a rotation or the y flip can make any of them the
    // extreme.
    Vec2 corners[4] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.x + r.w, r.y}),
                       toScreen.Apply({r.x, r.y + r.h}), toScreen.Apply({r.x + r.w, r.y + r.h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (Vec2 c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Canvas::ScreenRect(const Object& object) {
    return BoundsOnScreen(LocalToScreen(object), object.Transform().LocalRect());
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen, const Object& relativeTo) {
    return LocalToScreen(relativeTo).Inverse().Apply(screen);
}

Vec2 Canvas::CanvasToScreen(Vec2 local, const Object& relativeTo) {
    return LocalToScreen(relativeTo).Apply(local);
}

}  // namespace engine
