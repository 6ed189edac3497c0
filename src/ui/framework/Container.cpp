// SPDX-License-Identifier: MIT
#include "ui/framework/Container.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/Canvas.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace Velquor {
namespace {

// Measures objects and keeps trees of containers laid out. In each late update the outermost
// container hashes what sizes its tree and, if the hash or its own dirty flag calls for it, runs
// `Layout`, which goes down from parent to child; inner containers return at once. Measuring goes
// the other way, a container asking its children through `MinSizeOf`. Since measuring and placing
// change rects that the hash reads, the hash is taken again after each layout.
void Mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

void MixFloat(std::size_t& seed, float value) {
    Mix(seed, std::hash<float>{}(value));
}

// A disabled container counts as none, so containers below it become outermost and lay themselves
// out.
const Container* ContainerOf(const engine::Object& o) {
    const Container* c = o.GetComponent<Container>();
    return c != nullptr && c->IsEnabled() ? c : nullptr;
}

float PixelsPerUnit(const engine::Object& o) {
    const engine::Affine m = engine::Canvas::LocalToScreen(o);
    // The root of the area scale: doubling both axes gives a determinant of 4 and a result of 2.
    // Mirroring makes the determinant negative, hence the absolute value.
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

engine::Vec2 Max(engine::Vec2 a, engine::Vec2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

engine::Vec2 TextMinSize(engine::Text& text, float width) {
    if (!text.wrap) return text.PreferredSize();
    // Wrapping is switched off just to learn the size on one line, and must be back on before any
    // return.
    text.wrap = false;
    const engine::Vec2 line = text.PreferredSize();
    text.wrap = true;
    // With no width offered the text claims none, only the height of one line, so it does not
    // force its container wide.
    if (width <= 0) return {0, line.y};
    if (line.x <= width) return line;
    // Measured at the width it will get: its container places it so right after.
    engine::RectTransform& t = text.GetObject().Transform();
    // The rect keeps this width after the call, so measuring has a side effect. A text 300 wide
    // offered 200 returns 200 and its wrapped height.
    t.sizeDelta.x += width - t.Size().x;
    return {width, text.PreferredSize().y};
}

}  // namespace

const LayoutElement* Container::ElementOf(const engine::Object& child) {
    const LayoutElement* e = child.GetComponent<LayoutElement>();
    return e != nullptr && e->IsEnabled() ? e : nullptr;
}

engine::Vec2 Container::MinSizeOf(engine::Object& object, float width) {
    const LayoutElement* element = ElementOf(object);
    engine::Vec2 size = element != nullptr ? element->minSize : engine::Vec2{};
    // The object will be at least its own minimum wide, so its content is measured at that:
    // offered 0 with a minimum of 120, a text wraps at 120. An enabled container takes precedence
    // over a text on the same object.
    const float offered = std::max(width, size.x);
    if (auto* c = object.GetComponent<Container>(); c != nullptr && c->IsEnabled())
        return Max(size, c->MinimumSize(offered));
    if (auto* text = object.GetComponent<engine::Text>(); text != nullptr && text->IsEnabled())
        return Max(size, TextMinSize(*text, offered));
    return size;
}

std::vector<engine::Object*> Container::LaidOutChildren() const {
    std::vector<engine::Object*> out;
    for (engine::Object* child : GetObject().Children()) {
        if (!child->IsActiveSelf()) continue;
        const LayoutElement* e = ElementOf(*child);
        if (e != nullptr && e->ignoreLayout) continue;
        out.push_back(child);
    }
    return out;
}

void Container::Place(engine::Object& child, engine::Rect rect) {
    engine::RectTransform& t = child.Transform();
    t.anchorMin = t.anchorMax = {0, 1};
    t.sizeDelta = {rect.w, rect.h};
    // The offset runs from the top-left anchor to the child's pivot, with y negated because `rect`
    // counts downwards. A rect at (10, 20) of 100 by 40 with a central pivot gives (60, -40).
    t.anchoredPosition = {rect.x + t.pivot.x * rect.w, -(rect.y + (1 - t.pivot.y) * rect.h)};
}

void Container::Layout() {
    // Must come before the children's own layout, which reads the sizes set here.
    Arrange(GetObject().Transform().Size());
    for (engine::Object* child : LaidOutChildren())
        if (auto* c = child->GetComponent<Container>(); c != nullptr && c->IsEnabled()) c->Layout();
}

bool Container::IsOutermost() const {
    const engine::Object* parent = GetObject().Parent();
    if (parent == nullptr || ContainerOf(*parent) == nullptr) return true;
    const LayoutElement* e = ElementOf(GetObject());
    return e != nullptr && e->ignoreLayout;
}

// The scale is rounded to 1/64 so that tiny differences do not re-lay the tree: 1.004 counts as 1.
std::size_t Container::Signature() const {
    std::size_t seed = ContentSignature();
    // Texts are measured in screen pixels: a dialog laid out while its open animation scales it
    // must be laid out again once it has its own size.
    MixFloat(seed, std::round(PixelsPerUnit(GetObject()) * 64) / 64);
    return seed;
}

std::size_t Container::ContentSignature() const {
    std::size_t seed = ParamsHash();
    const engine::Vec2 size = GetObject().Transform().Size();
    MixFloat(seed, size.x);
    MixFloat(seed, size.y);
    for (engine::Object* child : GetObject().Children()) {
        Mix(seed, child->IsActiveSelf());
        // A hidden child adds only its flag; changes inside it count once it is shown, which
        // alters the flag anyway.
        if (!child->IsActiveSelf()) continue;
        if (const LayoutElement* e = ElementOf(*child)) {
            MixFloat(seed, e->minSize.x);
            MixFloat(seed, e->minSize.y);
            MixFloat(seed, e->stretchRatio);
            Mix(seed, e->expand | (e->fill << 1) | (e->ignoreLayout << 2));
        }
        if (const auto* text = child->GetComponent<engine::Text>(); text != nullptr && text->IsEnabled()) {
            Mix(seed, std::hash<std::string>{}(text->text));
            Mix(seed, std::hash<std::string>{}(text->language));
            MixFloat(seed, text->fontSize);
            Mix(seed, text->bold | (text->wrap << 1));
        }
        // Nested containers add their settings, sizes and children, so a change deep in the tree
        // reaches the outermost hash.
        if (const Container* c = ContainerOf(*child)) Mix(seed, c->ContentSignature());
    }
    return seed;
}

void Container::OnEnable() {
    // Shown from a late update, it would otherwise be drawn once as it was.
    if (IsOutermost()) {
        Layout();
        lastSignature = Signature();
        dirty = false;
    }
}

void Container::LateUpdate() {
    if (!IsOutermost()) return;
    const std::size_t signature = Signature();
    if (!dirty && signature == lastSignature) return;
    Layout();
    // Laying out may itself move what the signature reads (a wrapped text's width).
    lastSignature = Signature();
    dirty = false;
}

}  // namespace Velquor
