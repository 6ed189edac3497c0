// SPDX-License-Identifier: MIT
#include "ui/framework/SlicedImage.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/TreeWalk.h"

namespace Velquor {
namespace {

using engine::Color;

// Adding 127 before the division rounds to the nearest value: 100 * 101 / 255 is 39.6 and gives
// 40. Multiplying by 255 leaves a channel unchanged, so a white tint has no effect.
Color Multiply(Color a, Color b, float alpha) {
    auto mul = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return engine::WithAlpha({mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)}, alpha);
}

// Expects t from 0 (gives a) to 1 (gives b); the added 0.5 makes the cast round instead of cutting
// off.
Color Mix(Color a, Color b, float t) {
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

}  // namespace

void SlicedImage::Draw(engine::Renderer& renderer, const engine::detail::WalkState& state) {
    const engine::Rect& local = state.localRect;
    if (local.w <= 0 || local.h <= 0) return;
    if (shadowColor) {
        const Color shadow = Multiply(*shadowColor, tint, state.alpha);
        DrawSlices(renderer, state.toScreen, {local.x, local.y - shadowOffset, local.w, local.h}, shadow, shadow);
    }
    const Color top = Multiply(color, tint, state.alpha);
    const Color bottom = bottomColor ? Multiply(*bottomColor, tint, state.alpha) : top;
    DrawSlices(renderer, state.toScreen, local, top, bottom);
}

void SlicedImage::DrawSlices(engine::Renderer& renderer, const engine::Affine& toScreen, const engine::Rect& r,
                             Color top, Color bottom) const {
    // The plain quad is also used when the border or the corner size is 0 or less, since there are
    // then no corners to keep.
    if (!sprite || sprite->texture == nullptr || border <= 0 || cornerSize <= 0) {
        renderer.DrawQuad(toScreen, r, nullptr, {}, top, bottom);
        return;
    }
    const engine::Rect& s = sprite->rect;
    const float b = std::min({border, s.w / 2, s.h / 2});
    // Halving the rect limits the corners so that opposite ones meet but never overlap. A corner
    // size of 20 in a 100 by 30 rect becomes 15, which leaves the middle row with no height, and
    // the loop skips it.
    const float c = std::min({cornerSize, r.w / 2, r.h / 2});
    // Columns left to right; rows top to bottom (local y grows upwards, texture y downwards).
    const float lx[4] = {r.x, r.x + c, r.x + r.w - c, r.x + r.w};
    const float sx[4] = {s.x, s.x + b, s.x + s.w - b, s.x + s.w};
    const float ly[4] = {r.y + r.h, r.y + r.h - c, r.y + c, r.y};
    const float sy[4] = {s.y, s.y + b, s.y + s.h - b, s.y + s.h};
    for (int row = 0; row < 3; ++row) {
        const float h = ly[row] - ly[row + 1];
        if (h <= 0) continue;
        // The gradient runs over the whole rect, so each row takes its share of it. At height 100
        // with corners of 20, the rows cover 0 to 0.2, 0.2 to 0.8 and 0.8 to 1; neighbouring rows
        // share the colour at their common edge, so no seam shows.
        const Color rowTop = top == bottom ? top : Mix(top, bottom, (r.y + r.h - ly[row]) / r.h);
        const Color rowBottom = top == bottom ? top : Mix(top, bottom, (r.y + r.h - ly[row + 1]) / r.h);
        for (int col = 0; col < 3; ++col) {
            const float w = lx[col + 1] - lx[col];
            if (w <= 0) continue;
            // The target rect starts at the row's lower edge, ly[row + 1], while the texture rect
            // starts at its upper edge, sy[row], because the two y axes run in opposite
            // directions.
            renderer.DrawQuad(toScreen, {lx[col], ly[row + 1], w, h}, sprite->texture,
                              {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]}, rowTop, rowBottom);
        }
    }
}

}  // namespace Velquor
