// SPDX-License-Identifier: MIT
// Sections: box, grid, margin, centre.
#include "ui/framework/Containers.h"

#include <algorithm>
#include <functional>

#include "engine/Object.h"

namespace Velquor {
namespace {

// Box, grid, margin and centre containers, each answering how small it can be and placing its
// children in a given size. Box and grid do both through one `Measure`, so that the reported
// minimum and the placing follow the same rules; nothing measured is kept between calls. Widths
// are settled before the final heights, because a wrapping text's height depends on its width. The
// settings hashes feed the signature that decides whether a tree is laid out again.
std::size_t HashOf(std::initializer_list<float> values) {
    std::size_t seed = values.size();
    for (float v : values) seed = seed * 1000003u ^ std::hash<float>{}(v);
    return seed;
}

// Shares `spare` among the weights; nothing when none asks.
std::vector<float> Share(float spare, const std::vector<float>& weights) {
    float total = 0;
    for (float w : weights) total += w;
    std::vector<float> out(weights.size(), 0.f);
    // A shortage is not shared out: children keep their minimum and run past the end. A spare of
    // 90 with weights 1, 0 and 2 gives 30, 0 and 60.
    if (spare <= 0 || total <= 0) return out;
    for (std::size_t i = 0; i < weights.size(); ++i) out[i] = spare * weights[i] / total;
    return out;
}

float Gaps(std::size_t count, float separation) {
    // The count is unsigned, so subtracting 1 from an empty list would wrap round. Three children
    // 8 apart need 16.
    return separation * static_cast<float>(count > 1 ? count - 1 : 0);
}

float Sum(const std::vector<float>& v) {
    float s = 0;
    for (float x : v) s += x;
    return s;
}

}  // namespace

// --- box ---

std::vector<BoxContainer::Slot> BoxContainer::Measure(float width, float length) {
    std::vector<Slot> slots;
    std::vector<float> weights;
    for (engine::Object* child : LaidOutChildren()) {
        const LayoutElement* e = ElementOf(*child);
        const bool fill = e == nullptr || e->fill;
        // A column offers its width to every child; a row offers each only its own minimum.
        const engine::Vec2 min = MinSizeOf(*child, vertical ? width : 0);
        slots.push_back({child, min, vertical ? min.y : min.x, fill});
        // A negative ratio counts as 0, which takes no share and keeps the total from being
        // distorted.
        weights.push_back(e != nullptr && e->expand ? std::max(e->stretchRatio, 0.f) : 0.f);
    }
    float used = Gaps(slots.size(), separation);
    for (const Slot& s : slots) used += s.length;
    // `length` is the room along the axis. A column asking for its minimum passes 0, so nothing is
    // spare and the lengths stay minimal.
    const std::vector<float> extra = Share(length - used, weights);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].length += extra[i];
        // A row child's height depends on the width it finally gets (a wrapping text).
        if (!vertical && extra[i] > 0) slots[i].min.y = std::max(slots[i].min.y, MinSizeOf(*slots[i].child, slots[i].length).y);
    }
    return slots;
}

engine::Vec2 BoxContainer::MinimumSize(float width) {
    // A row passes its width along the axis too, so that expanding texts are measured at the width
    // they will get and the height comes out right.
    const std::vector<Slot> slots = Measure(width, vertical ? 0 : width);
    engine::Vec2 size{};
    for (const Slot& s : slots) {
        if (vertical) {
            size.x = std::max(size.x, s.min.x);
            size.y += s.length;
        } else {
            // Adds up the minimum widths, not the stretched lengths. Offered 300, children of 50
            // and 100 with a gap of 10 leave 140 to an expanding one, yet the row still reports
            // 160.
            size.x += s.min.x;
            size.y = std::max(size.y, s.min.y);
        }
    }
    (vertical ? size.y : size.x) += Gaps(slots.size(), separation);
    return size;
}

void BoxContainer::Arrange(engine::Vec2 size) {
    const std::vector<Slot> slots = Measure(size.x, vertical ? size.y : size.x);
    float used = Gaps(slots.size(), separation);
    for (const Slot& s : slots) used += s.length;
    const float room = vertical ? size.y : size.x;
    float at = 0;
    // Matters only while room is left, which an expanding child with a positive ratio has already
    // taken. With 200 of 300 used, centring starts at 50 and the remaining alignment at 100; an
    // overfull box starts at 0.
    if (used < room && alignment != Align::Begin) at = (room - used) * (alignment == Align::Center ? 0.5f : 1.f);
    for (const Slot& s : slots) {
        if (vertical) {
            const float w = s.fill ? size.x : std::min(size.x, s.min.x);
            Place(*s.child, {(size.x - w) / 2, at, w, s.length});
        } else {
            const float h = s.fill ? size.y : std::min(size.y, s.min.y);
            Place(*s.child, {at, (size.y - h) / 2, s.length, h});
        }
        at += s.length + separation;
    }
}

// A new setting that affects the layout must join this list, or changing it would not re-lay the
// tree.
std::size_t BoxContainer::ParamsHash() const {
    return HashOf({vertical ? 1.f : 0.f, separation, static_cast<float>(alignment)});
}

// --- grid ---

GridContainer::Tracks GridContainer::Measure(const std::vector<engine::Object*>& children, float width) {
    const std::size_t cols = static_cast<std::size_t>(Columns());
    // Rounds up, so 7 children in 3 columns make 3 rows. `Columns()` must be at least 1, as it
    // divides here and below.
    const std::size_t rows = (children.size() + cols - 1) / cols;
    // With fewer children than columns only the used columns get a track, so the empty ones add no
    // gaps.
    Tracks t{std::vector<float>(std::min(cols, children.size()), 0.f), std::vector<float>(rows, 0.f), 0};
    std::vector<float> weights(t.widths.size(), 0.f);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::size_t col = i % cols;
        // Measured with no width offered, so a wrapping text adds only the minimum width of its
        // layout element.
        t.widths[col] = std::max(t.widths[col], MinSizeOf(*children[i], 0).x);
        const LayoutElement* e = ElementOf(*children[i]);
        // One expanding child makes its whole column expand. All such columns weigh the same;
        // `stretchRatio` plays no part in a grid.
        if (e != nullptr && e->expand) weights[col] = 1;
    }
    // The spare width goes to the expanding columns; the minimum is the columns' own.
    t.minWidth = Sum(t.widths) + Gaps(t.widths.size(), hSeparation);
    const std::vector<float> extra = Share(width - t.minWidth, weights);
    for (std::size_t c = 0; c < t.widths.size(); ++c) t.widths[c] += extra[c];
    // A second pass, since heights are only right once the columns have their final widths.
    for (std::size_t i = 0; i < children.size(); ++i)
        t.heights[i / cols] = std::max(t.heights[i / cols], MinSizeOf(*children[i], t.widths[i % cols]).y);
    return t;
}

engine::Vec2 GridContainer::MinimumSize(float width) {
    const Tracks t = Measure(LaidOutChildren(), width);
    return {t.minWidth, Sum(t.heights) + Gaps(t.heights.size(), vSeparation)};
}

// Rows keep their measured heights and are stacked from the top; spare height stays empty below
// them.
void GridContainer::Arrange(engine::Vec2 size) {
    const std::vector<engine::Object*> children = LaidOutChildren();
    const Tracks t = Measure(children, size.x);
    const std::size_t cols = static_cast<std::size_t>(Columns());
    float y = 0;
    for (std::size_t row = 0; row < t.heights.size(); ++row) {
        float x = 0;
        for (std::size_t col = 0; col < t.widths.size(); ++col) {
            const std::size_t i = row * cols + col;
            // The last row may be short.
            if (i >= children.size()) break;
            const LayoutElement* e = ElementOf(*children[i]);
            engine::Rect cell{x, y, t.widths[col], t.heights[row]};
            if (e != nullptr && !e->fill) {
                // Measured at the final column width, the one its row height was based on, then
                // centred in the cell without exceeding it.
                const engine::Vec2 min = MinSizeOf(*children[i], cell.w);
                const float w = std::min(cell.w, min.x), h = std::min(cell.h, min.y);
                cell = {x + (cell.w - w) / 2, y + (cell.h - h) / 2, w, h};
            }
            Place(*children[i], cell);
            x += t.widths[col] + hSeparation;
        }
        y += t.heights[row] + vSeparation;
    }
}

std::size_t GridContainer::ParamsHash() const {
    return HashOf({static_cast<float>(columns), hSeparation, vSeparation});
}

// --- margin ---

engine::Vec2 MarginContainer::MinimumSize(float width) {
    // Zero or less means "as narrow as possible" and is passed on as 0. A width of 200 with
    // margins of 12 on either side offers the children 176.
    const float inner = width > 0 ? std::max(0.f, width - margins.Width()) : 0;
    engine::Vec2 size{};
    for (engine::Object* child : LaidOutChildren()) {
        const engine::Vec2 min = MinSizeOf(*child, inner);
        // The largest child decides, not the sum, because all children share the same inner rect
        // and lie over each other.
        size = {std::max(size.x, min.x), std::max(size.y, min.y)};
    }
    return {size.x + margins.Width(), size.y + margins.Height()};
}

void MarginContainer::Arrange(engine::Vec2 size) {
    // Margins wider than the container leave an inner rect of size 0, not a negative one.
    const engine::Rect inner{margins.left, margins.top, std::max(0.f, size.x - margins.Width()),
                             std::max(0.f, size.y - margins.Height())};
    for (engine::Object* child : LaidOutChildren()) {
        const LayoutElement* e = ElementOf(*child);
        if (e == nullptr || e->fill) {
            Place(*child, inner);
            continue;
        }
        const engine::Vec2 min = MinSizeOf(*child, inner.w);
        const float w = std::min(inner.w, min.x), h = std::min(inner.h, min.y);
        Place(*child, {inner.x + (inner.w - w) / 2, inner.y + (inner.h - h) / 2, w, h});
    }
}

std::size_t MarginContainer::ParamsHash() const {
    return HashOf({margins.left, margins.top, margins.right, margins.bottom});
}

// --- centre ---

engine::Vec2 CenterContainer::MinimumSize(float width) {
    engine::Vec2 size{};
    for (engine::Object* child : LaidOutChildren()) {
        const engine::Vec2 min = MinSizeOf(*child, width);
        size = {std::max(size.x, min.x), std::max(size.y, min.y)};
    }
    return size;
}

void CenterContainer::Arrange(engine::Vec2 size) {
    for (engine::Object* child : LaidOutChildren()) {
        // `fill` is not consulted here: each child gets its minimum size.
        const engine::Vec2 min = MinSizeOf(*child, size.x);
        // Only the width is capped. A child 140 high in a height of 100 is placed at y = -20 and
        // sticks out equally above and below.
        const float w = std::min(size.x, min.x), h = min.y;
        Place(*child, {(size.x - w) / 2, (size.y - h) / 2, w, h});
    }
}

}  // namespace Velquor
