// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace QX {

// Lays its active children out in one centred row, `spacing` apart, each as wide as the row
// allows up to `childSize.x` and `childSize.y` high. Arranged when asked (the rows change only
// when a dialog is filled), so it costs nothing per frame.
class QXButtonRow : public engine::Component {
public:
    float spacing = 50;
    engine::Vec2 childSize{220, 88};

    void Arrange();
    void OnEnable() override { Arrange(); }
};

}  // namespace QX
