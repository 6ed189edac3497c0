// SPDX-License-Identifier: MIT
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace engine {

void ScrollView::Awake() {
    GetObject().clipChildren = true;
}

Vec2 ScrollView::MaxOffset() const {
    if (!content) return {};
    Vec2 view = GetObject().Transform().Size();
    Vec2 size = content->Transform().Size();
    // Content 2000 high in a view 800 high gives 1200; content that fits gives 0 and cannot
    // scroll.
    return {std::max(0.f, size.x - view.x), std::max(0.f, size.y - view.y)};
}

void ScrollView::Clamp() {
    if (!content) return;
    Vec2 max = MaxOffset();
    // A reference, so the assignments below move the content itself. An axis that is switched off
    // keeps its position.
    Vec2& p = content->Transform().anchoredPosition;
    // Horizontal content moves left (negative x) to show what lies to the right.
    p.x = horizontal ? std::clamp(p.x, -max.x, 0.f) : p.x;
    p.y = vertical ? std::clamp(p.y, 0.f, max.y) : p.y;
}

float ScrollView::UnitsPerPixel() const {
    Affine m = Canvas::LocalToScreen(GetObject());
    // The root of the determinant is the mean scale: a scale of 2 both ways gives 4, then 2 pixels
    // per unit, so 0.5 is returned. A collapsed rect falls back to 1.
    float ppu = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    return ppu > 0 ? 1 / ppu : 1;
}

float ScrollView::VerticalNormalizedPosition() const {
    float max = MaxOffset().y;
    if (!content || max <= 0) return 1;
    // With a maximum of 1200, y 300 gives 0.75; the setter turns 0.75 back into 300.
    return 1 - content->Transform().anchoredPosition.y / max;
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    if (!content) return;
    content->Transform().anchoredPosition.y = (1 - std::clamp(value, 0.f, 1.f)) * MaxOffset().y;
    velocity = {};
}

void ScrollView::OnBeginDrag(PointerEvent&) {
    dragging = true;
    velocity = {};
}

void ScrollView::OnDrag(PointerEvent& e) {
    if (!content) return;
    float k = UnitsPerPixel();
    // Screen y grows downwards, canvas y upwards: dragging down pulls the content down.
    Vec2 move{horizontal ? e.delta.x * k : 0, vertical ? -e.delta.y * k : 0};
    content->Transform().anchoredPosition += move;
    Clamp();
    float dt = GetEngine().GetClock().DeltaTime();
    // Kept for the glide after release. A frame with no time passed leaves the last velocity.
    if (dt > 0) velocity = move / dt;
}

void ScrollView::OnEndDrag(PointerEvent&) {
    dragging = false;
    if (!inertia) velocity = {};
}

void ScrollView::Update() {
    if (!content || dragging) return;
    float dt = GetEngine().GetClock().DeltaTime();
    if (velocity.Length() < 1 || dt <= 0) {
        velocity = {};
        // Runs at rest too, so content that has shrunk is brought back into range.
        Clamp();
        return;
    }
    content->Transform().anchoredPosition += velocity * dt;
    // The power makes slowing independent of frame rate: two steps of half a second multiply to
    // the same 0.135 as one full second.
    velocity = velocity * std::pow(decelerationRate, dt);
    Vec2 before = content->Transform().anchoredPosition;
    Clamp();
    // Clamp moved the content, so an end was reached and the glide stops.
    if (!(before == content->Transform().anchoredPosition)) velocity = {};
}

}  // namespace engine
