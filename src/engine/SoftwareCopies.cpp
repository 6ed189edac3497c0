// SPDX-License-Identifier: MIT
#include "engine/SoftwareCopies.h"

#include <SDL.h>

#include "engine/Backend.h"
#include "engine/Texture.h"

namespace engine {

// Keeps textures already drawn at their size on screen, so that a repeated quad costs one lookup.
// Scaled and Gradient both build a key and ask Find; on a miss they paint a surface, upload it and
// pass the texture to Keep, which owns it from then on. Callers only borrow the result, since
// LetGo may destroy it in a later frame. The frame counter that EndFrame advances dates each use
// and decides what goes.
std::size_t SoftwareCopies::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = k.serial * 0x9e3779b97f4a7c15ULL;
    // The cast to unsigned keeps a negative value, such as a packed colour with strong red, from
    // filling the upper 32 bits with ones.
    for (int v : {k.a, k.b, k.c, k.d, k.w, k.h}) h = (h ^ static_cast<std::uint32_t>(v)) * 0xbf58476d1ce4e5b9ULL;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

SoftwareCopies::~SoftwareCopies() {
    for (auto& [key, copy] : copies)
        if (copy.generation == detail::RendererGeneration()) SDL_DestroyTexture(copy.texture);
}

SDL_Texture* SoftwareCopies::Find(const Key& key) {
    auto it = copies.find(key);
    if (it == copies.end()) return nullptr;
    it->second.lastFrame = frame;
    return it->second.texture;
}

// Failures are not stored, so the next request tries again. The callers come here only after Find
// has missed; replacing an entry would leak its texture and count its bytes twice.
SDL_Texture* SoftwareCopies::Keep(const Key& key, SDL_Texture* texture) {
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const std::size_t bytes = static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h) * 4;
    copies[key] = {texture, frame, detail::RendererGeneration(), bytes};
    heldBytes += bytes;
    // Quads whose size changes every frame (a dialog scaling in) leave a copy a frame behind:
    // past the limit, what the last frames did not use goes at once.
    if (heldBytes > MAX_BYTES) LetGo(1);
    // The new copy survives the sweep because its lastFrame is the current frame.
    return texture;
}

SDL_Texture* SoftwareCopies::Scaled(const Texture& texture, bool linear, int sx, int sy, int sw, int sh, int w, int h) {
    SDL_Surface* surface = texture.Surface();
    if (surface == nullptr || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return nullptr;
    // The filter is part of the key: serial 5 gives 11 when linear and 10 when nearest.
    const Key key{texture.Serial() << 1 | (linear ? 1 : 0), sx, sy, sw, sh, w, h};
    if (SDL_Texture* found = Find(key)) return found;
    // The source's own format is used because SDL_SoftStretchLinear needs both surfaces to match.
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface->format->format);
    if (scaled == nullptr) return nullptr;
    // The pixels as they are, alpha included: blending happens when the copy is drawn.
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(surface, &mode);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_Rect from{sx, sy, sw, sh};
    const bool ok = (linear ? SDL_SoftStretchLinear(surface, &from, scaled, nullptr)
                            : SDL_BlitScaled(surface, &from, scaled, nullptr)) == 0;
    // The surface belongs to the texture, so its blend mode is put back even when scaling failed.
    SDL_SetSurfaceBlendMode(surface, mode);
    SDL_Texture* made = ok ? SDL_CreateTextureFromSurface(sdl, scaled) : nullptr;
    SDL_FreeSurface(scaled);
    return Keep(key, made);
}

SDL_Texture* SoftwareCopies::Gradient(Color top, Color bottom, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    auto packed = [](Color c) { return static_cast<int>(c.r << 24 | c.g << 16 | c.b << 8 | c.a); };
    const Key key{0, packed(top), packed(bottom), 0, 0, w, h};
    if (SDL_Texture* found = Find(key)) return found;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    for (int y = 0; y < h; ++y) {
        // Each row takes the colour at its middle, as the triangles it replaces would.
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
        // Adding 0.5 rounds to the nearest value. With h = 4, row 0 has t = 0.125, so 0 to 200
        // gives 25.
        auto mix = [t](std::uint8_t from, std::uint8_t to) {
            return static_cast<std::uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - from) * t + 0.5f);
        };
        const std::uint32_t pixel = SDL_MapRGBA(surface->format, mix(top.r, bottom.r), mix(top.g, bottom.g),
                                                mix(top.b, bottom.b), mix(top.a, bottom.a));
        // The pitch is in bytes and may exceed w * 4, so the row is found before the cast to
        // pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) row[x] = pixel;
    }
    SDL_Texture* made = SDL_CreateTextureFromSurface(sdl, surface);
    SDL_FreeSurface(surface);
    return Keep(key, made);
}

void SoftwareCopies::EndFrame() {
    ++frame;
    // A copy last used in frame 60 is exactly 120 frames old at frame 180 and stays; the sweep at
    // frame 240 removes it.
    if (frame % 60 == 0) LetGo(UNUSED_FRAMES);
}

void SoftwareCopies::LetGo(std::uint64_t unusedFrames) {
    for (auto it = copies.begin(); it != copies.end();) {
        if (frame - it->second.lastFrame > unusedFrames) {
            if (it->second.generation == detail::RendererGeneration()) SDL_DestroyTexture(it->second.texture);
            heldBytes -= it->second.bytes;
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
