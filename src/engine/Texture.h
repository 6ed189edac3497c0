// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Math.h"
#include "engine/Pixels.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Pixels loaded once (a PNG, a rendered text); uploaded to a renderer on first draw.
class Texture {
public:
    // Takes ownership of the surface.
    explicit Texture(SDL_Surface* surface);
    // A copy of the pixels (an empty picture makes an empty texture).
    explicit Texture(const Pixels& pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    SDL_Surface* Surface() const { return surface; }
    // A part of the picture as plain RGBA bytes, whatever its own format; none when the
    // rectangle is empty or not inside the picture.
    std::optional<Pixels> ReadPixels(int x, int y, int w, int h) const;
    // Different for every texture ever made, so a frame can tell new pixels from old ones even
    // when a new texture takes the place of a freed one in memory.
    std::uint64_t Serial() const { return serial; }
    // The renderer's copy, made on first use; nullptr when the upload fails.
    SDL_Texture* Get(SDL_Renderer* renderer) const;
    // Whether that copy was made: drawing in software, a picture shown only scaled never needs it.
    bool IsUploaded() const { return texture != nullptr; }

private:
    SDL_Surface* surface;
    std::uint64_t serial;
    int width = 0;
    int height = 0;
    mutable SDL_Texture* texture = nullptr;
    mutable SDL_Renderer* uploadedTo = nullptr;
    mutable unsigned long generation = 0;
};

// A rectangle of a texture (pixels, y down).
struct Sprite {
    const Texture* texture = nullptr;
    Rect rect;
    Vec2 Size() const { return {rect.w, rect.h}; }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
