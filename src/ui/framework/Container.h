// SPDX-License-Identifier: MIT
#pragma once
// Layout containers: objects whose children are arranged from their minimum sizes instead of
// hand-placed coordinates. A child's minimum size is the largest of its LayoutElement.minSize,
// the minimum of its own container, and the size of its text (a wrapping text is as wide as the
// room it is given and as high as its lines there). The outermost container of a tree re-lays
// the whole tree whenever something that sizes it changed (a text, a child shown or hidden, its
// own rect), once a frame after the updates, and at once when it becomes active.

#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Object;
}

namespace Velquor {

// What a child asks of the container that arranges it.
class LayoutElement : public engine::Component {
public:
    engine::Vec2 minSize{};
    // Takes a share of the spare room along a box's axis (of a grid's width).
    bool expand = false;
    float stretchRatio = 1;
    // Spans the box's other axis (or its cell); otherwise it keeps its minimum size, centred.
    bool fill = true;
    // Left where it is (a badge, a decoration).
    bool ignoreLayout = false;
};

struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;
    static Margins All(float m) { return {m, m, m, m}; }
    static Margins Symmetric(float horizontal, float vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
    float Width() const { return left + right; }
    float Height() const { return top + bottom; }
};

class Container : public engine::Component {
public:
    // The smallest size that holds the children when the container is `width` wide (0 or less:
    // as narrow as it can be).
    virtual engine::Vec2 MinimumSize(float width) = 0;
    // Arranges the children in the current rect, then the containers among them.
    void Layout();
    // Lays out again at the next poll even if nothing seems to have changed.
    void QueueSort() { dirty = true; }

    void OnEnable() override;
    void LateUpdate() override;

    // The minimum size of any object when it is offered `width`. A wrapping text is given that
    // width to be measured, as its container is about to place it so.
    static engine::Vec2 MinSizeOf(engine::Object& object, float width);

protected:
    // Places the children in a rect of this size.
    virtual void Arrange(engine::Vec2 size) = 0;
    // The container's own settings, so that changing them re-lays the tree.
    virtual std::size_t ParamsHash() const = 0;

    // Active children that take part in the layout, in order.
    std::vector<engine::Object*> LaidOutChildren() const;
    static const LayoutElement* ElementOf(const engine::Object& child);
    // Puts a child at (x, y) (from the container's top-left corner, y downwards) with a size.
    static void Place(engine::Object& child, engine::Rect rect);

private:
    bool IsOutermost() const;
    // What sizes the tree: its contents and, once for the whole tree, its scale on the screen.
    std::size_t Signature() const;
    std::size_t ContentSignature() const;

    std::size_t lastSignature = 0;
    bool dirty = true;
};

}  // namespace Velquor
