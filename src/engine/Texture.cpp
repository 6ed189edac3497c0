// SPDX-License-Identifier: MIT
#include "engine/Texture.h"

#include <cstring>

#include <SDL.h>

#include <atomic>

#include "engine/Backend.h"

namespace engine {

namespace {
// Atomic, so textures made on different threads can't draw the same number.
std::atomic<std::uint64_t> nextSerial{1};
}  // namespace

// A null surface is accepted: the size stays 0 by 0, and Get and ReadPixels then return nothing.
Texture::Texture(SDL_Surface* s) : surface(s), serial(nextSerial++) {
    if (surface) width = surface->w, height = surface->h;
}

namespace {

// Needs exactly four bytes per pixel, so 3 by 2 takes 24; any other size gives nullptr and so an
// empty texture.
SDL_Surface* SurfaceOf(const Pixels& pixels) {
    if (pixels.Empty() || pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return nullptr;
    // Copied row by row because the pitch may exceed the width times 4.
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, pixels.At(0, y),
                    static_cast<std::size_t>(pixels.width) * 4);
    return s;
}

}  // namespace

Texture::Texture(const Pixels& pixels) : Texture(SurfaceOf(pixels)) {}

std::optional<Pixels> Texture::ReadPixels(int x, int y, int w, int h) const {
    if (surface == nullptr || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width || y + h > height)
        return std::nullopt;
    SDL_Surface* region = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (region == nullptr) return std::nullopt;
    // A plain copy of the bytes, converted to RGBA, without blending.
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(surface, &mode);
    // Blending into the blank region would alter translucent pixels. The mode belongs to the
    // surface, so it is restored after the blit.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_Rect from{x, y, w, h};
    SDL_BlitSurface(surface, &from, region, nullptr);
    SDL_SetSurfaceBlendMode(surface, mode);
    Pixels pixels(w, h);
    for (int row = 0; row < h; ++row)
        std::memcpy(pixels.At(0, row), static_cast<const std::uint8_t*>(region->pixels) + row * region->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_FreeSurface(region);
    return pixels;
}

// Handed out by reference so that other code can change it. A texture holding an older value
// treats its SDL texture as already freed.
unsigned long& detail::RendererGeneration() {
    static unsigned long generation = 1;
    return generation;
}

Texture::~Texture() {
    // A texture of a destroyed renderer was freed with it.
    if (texture && generation == detail::RendererGeneration()) SDL_DestroyTexture(texture);
    if (surface) SDL_FreeSurface(surface);
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer) const {
    if (!surface || !renderer) return nullptr;
    const unsigned long current = detail::RendererGeneration();
    // The renderer's address alone isn't enough, since a new renderer can get the address of a
    // destroyed one.
    if (texture && uploadedTo == renderer && generation == current) return texture;
    // Only a copy of the current generation still exists to be destroyed. If the upload below
    // fails, texture is null and the next call tries again.
    if (texture && generation == current) SDL_DestroyTexture(texture);
    texture = SDL_CreateTextureFromSurface(renderer, surface);
    uploadedTo = renderer;
    generation = current;
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace engine
