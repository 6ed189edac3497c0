// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "engine/Graphic.h"
#include "engine/Texture.h"

namespace Velquor {

// A sprite drawn in nine slices: the corners keep their size, the edges stretch one way and the
// middle both, so one rounded shape makes panels and buttons of any size. Tinted by color (with
// an optional vertical gradient to bottomColor); an optional lip of shadowColor is drawn first,
// shifted down, so the face looks raised. Without a sprite it draws a plain rectangle.
class SlicedImage : public engine::Graphic {
public:
    std::optional<engine::Sprite> sprite;
    // Sprite pixels kept whole at each edge, and the canvas units they cover.
    float border = 0;
    float cornerSize = 0;
    std::optional<engine::Color> bottomColor;
    std::optional<engine::Color> shadowColor;
    float shadowOffset = 6;
    // Multiplied with every colour; ButtonFace shows a press with it.
    engine::Color tint = engine::WHITE;

    SlicedImage() { raycastTarget = false; }

    void Draw(engine::Renderer& renderer, const engine::detail::WalkState& state) override;

private:
    void DrawSlices(engine::Renderer& renderer, const engine::Affine& toScreen, const engine::Rect& local,
                    engine::Color top, engine::Color bottom) const;
};

}  // namespace Velquor
