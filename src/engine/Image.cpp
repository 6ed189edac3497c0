// SPDX-License-Identifier: MIT
#include "engine/Image.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/TreeWalk.h"

namespace engine {
namespace {

// Draws a sprite or plain colour as one quad. Draw first shrinks the rect to the sprite's
// proportions, then cuts rect and texture source by the fill amount, and last multiplies the
// colours, rounding each channel to nearest.
Color Multiply(Color a, Color b, float alpha) {
    auto mul = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return WithAlpha({mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)}, alpha);
}

}  // namespace

void Image::SetNativeSize() {
    // Without a sprite the size stays as it was.
    if (sprite) GetObject().Transform().sizeDelta = sprite->Size();
}

void Image::Draw(Renderer& renderer, const detail::WalkState& state) {
    Rect local = state.localRect;
    Rect source = sprite ? sprite->rect : Rect{};
    if (preserveAspect && sprite && source.w > 0 && source.h > 0 && local.w > 0 && local.h > 0) {
        float aspect = source.w / source.h;
        // The rect is too wide for the sprite: a square sprite in a 200 by 100 rect becomes 100
        // wide, moved right by 50.
        if (local.w / local.h > aspect) {
            float w = local.h * aspect;
            local.x += (local.w - w) / 2, local.w = w;
        } else {
            float h = local.w / aspect;
            local.y += (local.h - h) / 2, local.h = h;
        }
    }
    if (fillMethod != FillMethod::None) {
        float f = std::clamp(fillAmount, 0.f, 1.f);
        if (f <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            // Rect and source lose the same share, so the picture is cut, not squeezed. At width
            // 100 and fill 0.25 the cut is 75; origin 1 also shifts both by their cut.
            float cut = local.w * (1 - f), cutSource = source.w * (1 - f);
            if (fillOrigin == 1) local.x += cut, source.x += cutSource;
            local.w -= cut, source.w -= cutSource;
        } else {
            // Local y grows upwards, texture y downwards.
            float cut = local.h * (1 - f), cutSource = source.h * (1 - f);
            if (fillOrigin == 1)
                local.y += cut;
            else
                source.y += cutSource;
            local.h -= cut, source.h -= cutSource;
        }
    }
    Color top = Multiply(color, tint, state.alpha);
    Color bottom = bottomColor ? Multiply(*bottomColor, tint, state.alpha) : top;
    renderer.DrawQuad(state.toScreen, local, sprite ? sprite->texture : nullptr, source, top, bottom);
}

}  // namespace engine
