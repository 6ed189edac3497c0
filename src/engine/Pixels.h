// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory as plain bytes: R, G, B, A for every pixel, rows top down, no padding.
// Code above the engine makes and reads pictures through it; the engine turns it into a
// Texture (Resources::AddSprite, Texture's constructor) and reads a Texture back into it.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Pixels() = default;
    // Transparent black.
    Pixels(int w, int h)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0), rgba(static_cast<std::size_t>(width) * height * 4) {}

    bool Empty() const { return width == 0 || height == 0; }
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

}  // namespace engine
