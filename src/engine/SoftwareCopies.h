// SPDX-License-Identifier: MIT
// Prepared pictures for SDL's software renderer, which blends a scaled copy of a texture and
// fills a gradient through slow generic per-pixel paths (the table's two gradients took about
// 7 ms a frame, its scaled cards and icons 5-6 ms): such quads are drawn instead from a
// picture made once at their size on screen, which the renderer then only has to blend.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

class SoftwareCopies {
public:
    explicit SoftwareCopies(SDL_Renderer* sdl) : sdl(sdl) {}
    ~SoftwareCopies();
    SoftwareCopies(const SoftwareCopies&) = delete;
    SoftwareCopies& operator=(const SoftwareCopies&) = delete;

    // The part (sx, sy, sw, sh) of `texture` scaled to w x h, filtered (`linear`) or by the
    // nearest pixel as the renderer would sample it; nullptr when it cannot be made (the caller
    // then draws as it would without it).
    SDL_Texture* Scaled(const Texture& texture, bool linear, int sx, int sy, int sw, int sh, int w, int h);
    // A w x h vertical gradient from `top` to `bottom` (nullptr likewise).
    SDL_Texture* Gradient(Color top, Color bottom, int w, int h);
    // After each drawn frame: copies no frame has used for a while are let go, so pictures of
    // sizes passed through (a card being scaled in an animation) do not pile up.
    void EndFrame();
    std::size_t Count() const { return copies.size(); }

private:
    struct Key {
        std::uint64_t serial;  // the texture's, and the filter in the lowest bit; 0 for a gradient
        int a, b, c, d, w, h;  // the source rect, or the two colours (a, b)
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
        unsigned long generation = 0;
        std::size_t bytes = 0;
    };
    // The picture kept for `key`, marked used this frame; nullptr when there is none yet.
    SDL_Texture* Find(const Key& key);
    SDL_Texture* Keep(const Key& key, SDL_Texture* texture);
    // Lets go of the copies no frame has used for more than `unusedFrames`.
    void LetGo(std::uint64_t unusedFrames);

    static constexpr std::uint64_t UNUSED_FRAMES = 120;
    static constexpr std::size_t MAX_BYTES = std::size_t{32} << 20;
    std::size_t heldBytes = 0;
    SDL_Renderer* sdl;
    std::unordered_map<Key, Copy, KeyHash> copies;
    std::uint64_t frame = 0;
};

}  // namespace engine
