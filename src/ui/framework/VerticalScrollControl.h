// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Task.h"

namespace engine {
class Object;
class ScrollView;
}  // namespace engine

namespace Velquor {

// Keeps a long vertical list cheap to draw: after every scroll, the content of the rows outside
// the window (plus one row of margin on each side) is switched off, two rows a frame. Each row
// is a child of itemsParent whose own first child holds what it shows; rows are laid out from
// the top of itemsParent (row i at about -(i + 0.5) row steps).
class VerticalScrollControl : public engine::Component {
public:
    bool addVisibleListener = false;
    engine::ScrollView* mScrollRect = nullptr;
    engine::Object* viewPort = nullptr;
    // Rows that fit in the window, plus 2; worked out when the component starts.
    int canShowVerticalItemNum = 0;
    engine::Object* itemsParent = nullptr;
    float verticalItemHeight = 100;
    float VerticalItemSpacing = 0;

    // The scroll listener: stops a pass still running and starts a new one.
    void SetItemsVisible(engine::Vec2 position);
    engine::Task DoSetItemsVisible();

    void Start() override;
    // Where the scroll view's moves are seen (drags, gliding, code).
    void LateUpdate() override;

private:
    std::optional<engine::Vec2> ScrollPosition() const;

    engine::TaskHandle pass;
    std::optional<engine::Vec2> lastPosition;
    bool configured = false;
};

}  // namespace Velquor
