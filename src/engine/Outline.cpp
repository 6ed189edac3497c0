// SPDX-License-Identifier: MIT
#include "engine/Outline.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/TreeWalk.h"

namespace engine {

// Four bars that do not overlap: two span the full width, two fill the height between them, so a
// translucent colour is not blended twice in the corners. Thickness stops at half the shorter
// side: 4 in a 10 x 6 rect becomes 3.
void Outline::Draw(Renderer& renderer, const detail::WalkState& state) {
    const Rect& r = state.localRect;
    const float t = std::min({thickness, r.w / 2, r.h / 2});
    if (t <= 0) return;
    const Color c = WithAlpha(color, state.alpha);
    renderer.DrawQuad(state.toScreen, {r.x, r.y, r.w, t}, c);
    renderer.DrawQuad(state.toScreen, {r.x, r.y + r.h - t, r.w, t}, c);
    renderer.DrawQuad(state.toScreen, {r.x, r.y + t, t, r.h - 2 * t}, c);
    renderer.DrawQuad(state.toScreen, {r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

}  // namespace engine
