// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "engine/Math.h"

struct SDL_Renderer;

namespace engine {

class Scene;
class Texture;

// Draws the object tree with an SDL_Renderer: depth first, children in order, so the last
// child is drawn on top. Every shape is a textured or coloured quad, so rotation and scale
// apply to everything alike.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl) : sdl(sdl) {}

    SDL_Renderer* Sdl() const { return sdl; }

    // Clears the target, draws the scene into the viewport.
    void RenderScene(const Scene& scene, Color background = BLACK);

    // A quad over `local` (a rect in a y-up local space) mapped to the screen by toScreen.
    // source is in texture pixels; top and bottom colours make a vertical gradient.
    void DrawQuad(const Affine& toScreen, const Rect& local, const Texture* texture, const Rect& source,
                  Color top, Color bottom);
    void DrawQuad(const Affine& toScreen, const Rect& local, Color color) {
        DrawQuad(toScreen, local, nullptr, {}, color, color);
    }
    // Limits drawing to a screen rect (nullopt: no limit).
    void SetClip(const std::optional<Rect>& clip);

private:
    SDL_Renderer* sdl;
    std::optional<Rect> currentClip;
};

}  // namespace engine
