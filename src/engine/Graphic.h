// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Renderer;
namespace detail {
struct WalkState;
}

// A component that draws. The renderer calls Draw for each enabled graphic on an active object,
// in tree order.
class Graphic : public Component {
public:
    Graphic* AsGraphic() override { return this; }
    Color color = WHITE;
    // Makes its object a target of the pointer.
    bool raycastTarget = true;

    virtual void Draw(Renderer& renderer, const detail::WalkState& state) = 0;
};

// Multiplies a colour's alpha (0..1 factor).
inline Color WithAlpha(Color c, float factor) {
    float a = c.a * (factor < 0 ? 0 : factor > 1 ? 1 : factor);
    c.a = static_cast<std::uint8_t>(a + 0.5f);
    return c;
}

}  // namespace engine
