// SPDX-License-Identifier: MIT
#pragma once
// Internal: visits the active objects of a scene in draw order with their screen transforms.

#include <algorithm>
#include <optional>

#include "engine/Canvas.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine::detail {

struct WalkState {
    Affine toScreen;           // the object's local space to screen pixels
    Rect localRect;            // the object's rect in its local space
    float alpha = 1;           // the product of the alphas down to the object
    std::optional<Rect> clip;  // screen area its drawing is limited to
};

inline std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

template <class Visit>
void WalkObject(Object& o, const Affine& parentToScreen, const Rect& parentRect, float parentAlpha,
                const std::optional<Rect>& clip, Visit& visit) {
    if (!o.IsActiveSelf()) return;
    const RectTransform& t = o.Transform();
    Vec2 size = t.SizeIn({parentRect.w, parentRect.h});
    WalkState state;
    state.toScreen = parentToScreen * t.LocalToParent(parentRect);
    state.localRect = {-size.x * t.pivot.x, -size.y * t.pivot.y, size.x, size.y};
    state.alpha = parentAlpha * o.alpha;
    state.clip = clip;
    visit(o, state);
    std::optional<Rect> childClip = clip;
    if (o.clipChildren) childClip = Intersect(clip, Canvas::BoundsOnScreen(state.toScreen, state.localRect));
    // Children may be reparented by nothing here; the walk only reads.
    for (Object* child : o.Children())
        WalkObject(*child, state.toScreen, state.localRect, state.alpha, childClip, visit);
}

// visit(Object&, const WalkState&) for every object active in the hierarchy, parents first,
// children in order (the drawing order).
template <class Visit>
void WalkScene(const Scene& scene, Visit&& visit) {
    for (Object* root : scene.Roots()) {
        if (!root->IsActiveSelf()) continue;
        Vec2 space = Canvas::RootSpaceSize(*root);
        Rect rootRect{-space.x / 2, -space.y / 2, space.x, space.y};
        WalkObject(*root, Canvas::RootToScreen(*root), rootRect, 1.f, std::nullopt, visit);
    }
}

}  // namespace engine::detail
