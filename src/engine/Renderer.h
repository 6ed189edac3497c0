// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Scene;
class SoftwareCopies;
class Texture;

// Draws the object tree with an SDL_Renderer: depth first, children in order, so the last
// child is drawn on top. Every shape is a textured or coloured quad, so rotation and scale
// apply to everything alike. A frame is first recorded as a list of quads, then drawn; the
// list tells whether the frame looks any different from the one recorded before it.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();

    SDL_Renderer* Sdl() const { return sdl; }

    // Clears the target, draws the scene into the viewport.
    void RenderScene(const Scene& scene, Color background = BLACK);
    // Records the scene without drawing it; true when the recording differs from the last one
    // (always true the first time).
    bool RecordScene(const Scene& scene, Color background = BLACK);
    // Draws the last recording; call it right after RecordScene, as the recording borrows the
    // textures it draws. In software, where the target keeps its pixels, only the part that
    // changed since the last drawn recording is drawn again, unless `whole` (the target lost its
    // picture, or pixels changed that no recording shows).
    void DrawRecorded(bool whole = false);

    // Graphics call these while the scene is recorded.
    // A quad over `local` (a rect in a y-up local space) mapped to the screen by toScreen.
    // source is in texture pixels; top and bottom colours make a vertical gradient.
    void DrawQuad(const Affine& toScreen, const Rect& local, const Texture* texture, const Rect& source,
                  Color top, Color bottom);
    void DrawQuad(const Affine& toScreen, const Rect& local, Color color) {
        DrawQuad(toScreen, local, nullptr, {}, color, color);
    }
    // Limits drawing to a screen rect (nullopt: no limit).
    void SetClip(const std::optional<Rect>& clip);

    // Drawing in software, scaled pictures and gradients come from copies made at their size on
    // screen (`SoftwareCopies`); how many are kept now.
    std::size_t PreparedCopies() const;

    // Whole pixels of the target.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };

private:
    struct Quad {
        Affine toScreen;
        Rect local;
        Rect source;
        Color top, bottom;
        std::optional<Rect> clip;
        // Compared by serial: the pointer of a freed texture may come back for new pixels.
        std::uint64_t textureSerial = 0;
        const Texture* texture = nullptr;

        bool SameAs(const Quad& o) const {
            return textureSerial == o.textureSerial && toScreen == o.toScreen && local == o.local &&
                   source == o.source && top == o.top && bottom == o.bottom && clip == o.clip;
        }
    };
    void Draw(const Quad& quad);
    // The part of a target of `size` to draw again: none (nullopt) for the whole target.
    std::optional<Box> Damage(bool whole, std::pair<int, int> size) const;
    // Any quad as two triangles; `uv` is the texture's part in 0..1.
    void DrawTriangles(const Affine& m, const Rect& local, SDL_Texture* tex, const Rect& uv, Color top, Color bottom);
    void ApplyClip(const std::optional<Rect>& clip);

    SDL_Renderer* sdl;
    std::unique_ptr<SoftwareCopies> copies;  // drawing in software only
    // Whether pictures are filtered when scaled, as SDL gives them when it makes their textures:
    // a picture drawn only from copies never needs a full-size texture of its own.
    bool linearCopies = false;
    std::vector<Quad> frame, previous;
    Color frameBackground = BLACK;
    bool recorded = false;
    std::optional<Rect> recordingClip;
    std::optional<Rect> appliedClip;
    // Software only: what the target shows now, and the part being drawn again.
    std::vector<Quad> drawn;
    Color drawnBackground = BLACK;
    std::pair<int, int> drawnSize{0, 0};
    std::optional<Box> damage;
};

}  // namespace engine
