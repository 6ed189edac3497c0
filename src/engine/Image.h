// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "engine/Graphic.h"
#include "engine/Texture.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical };

// A sprite, or a plain colour when there is no sprite, stretched over its object's rect.
class Image : public Graphic {
public:
    std::optional<Sprite> sprite;
    // Part shown with a fill method (0..1), from the left / bottom or, with fillOrigin 1,
    // from the right / top.
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    // Keeps the sprite's proportions, centred in the rect.
    bool preserveAspect = false;
    // When set, a vertical gradient from color at the top to this at the bottom.
    std::optional<Color> bottomColor;
    // Multiplied with color; buttons use it to show their state.
    Color tint = WHITE;

    void SetSprite(std::optional<Sprite> s) { sprite = s; }
    // sizeDelta = the sprite's pixel size.
    void SetNativeSize();

    void Draw(Renderer& renderer, const detail::WalkState& state) override;
};

}  // namespace engine
