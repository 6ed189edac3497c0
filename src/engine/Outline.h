// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Graphic.h"

namespace engine {

// A frame along the inside of its rect: four bars `thickness` wide in its colour, the middle
// left clear. Give it a rect grown by the thickness to frame something from the outside.
// Never a target of the pointer.
class Outline : public Graphic {
public:
    float thickness = 4;

    Outline() { raycastTarget = false; }
    void Draw(Renderer& renderer, const detail::WalkState& state) override;
};

}  // namespace engine
