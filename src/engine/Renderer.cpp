// SPDX-License-Identifier: MIT
// Sections: recording a frame, drawing a recording.
#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Graphic.h"
#include "engine/SoftwareCopies.h"
#include "engine/Texture.h"
#include "engine/TreeWalk.h"

namespace engine {

// --- recording a frame --------------------------------------------------------------------

void Renderer::RenderScene(const Scene& scene, Color background) {
    RecordScene(scene, background);
    DrawRecorded(true);
}

bool Renderer::RecordScene(const Scene& scene, Color background) {
    std::swap(frame, previous);
    frame.clear();
    recordingClip.reset();
    detail::WalkScene(scene, [&](Object& o, const detail::WalkState& state) {
        bool clipped = false;
        for (auto& c : o.Components()) {
            auto* g = c->AsGraphic();
            if (!g || !g->IsEnabled()) continue;
            if (!clipped) SetClip(state.clip), clipped = true;
            g->Draw(*this, state);
        }
    });
    recordingClip.reset();
    const bool changed = !recorded || background != frameBackground || frame.size() != previous.size() ||
                         !std::equal(frame.begin(), frame.end(), previous.begin(),
                                     [](const Quad& a, const Quad& b) { return a.SameAs(b); });
    recorded = true;
    frameBackground = background;
    return changed;
}

void Renderer::SetClip(const std::optional<Rect>& clip) {
    recordingClip = clip;
}

void Renderer::DrawQuad(const Affine& m, const Rect& local, const Texture* texture, const Rect& source,
                        Color top, Color bottom) {
    if (top.a == 0 && bottom.a == 0) return;
    if (local.w == 0 || local.h == 0) return;
    frame.push_back({m, local, source, top, bottom, recordingClip, texture ? texture->Serial() : 0, texture});
}

// --- drawing a recording ------------------------------------------------------------------

Renderer::Renderer(SDL_Renderer* sdl) : sdl(sdl) {
    SDL_RendererInfo info{};
    if (sdl && SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        copies = std::make_unique<SoftwareCopies>(sdl);
    // Read as SDL reads it for each texture it makes (nearest unless asked otherwise).
    const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    linearCopies = quality != nullptr && *quality != '0' && SDL_strcasecmp(quality, "nearest") != 0;
}

Renderer::~Renderer() = default;

std::size_t Renderer::PreparedCopies() const { return copies ? copies->Count() : 0; }

namespace {

// The whole pixels a quad may touch: its corners' box, a pixel wider for the rounded edges of
// copies, within its clip.
SDL_Rect Bounds(const Affine& m, const Rect& local, const std::optional<Rect>& clip) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 corner : {Vec2{local.x, local.y}, Vec2{local.x + local.w, local.y}, Vec2{local.x, local.y + local.h},
                        Vec2{local.x + local.w, local.y + local.h}}) {
        const Vec2 p = m.Apply(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (clip) {
        x0 = std::max(x0, clip->x), y0 = std::max(y0, clip->y);
        x1 = std::min(x1, clip->x + clip->w), y1 = std::min(y1, clip->y + clip->h);
    }
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}

SDL_Rect AsSdl(const Renderer::Box& b) { return {b.x, b.y, b.w, b.h}; }

void Unite(SDL_Rect& into, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (into.w <= 0 || into.h <= 0) {
        into = r;
        return;
    }
    SDL_UnionRect(&into, &r, &into);
}

}  // namespace

std::optional<Renderer::Box> Renderer::Damage(bool whole, std::pair<int, int> size) const {
    // Only in software does the target keep the last frame's pixels; a frame of another length
    // (a quad more or less) is drawn whole rather than matched up.
    if (!copies || whole || drawn.size() != frame.size() || drawnBackground != frameBackground || drawnSize != size)
        return std::nullopt;
    SDL_Rect damage{0, 0, 0, 0};
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (frame[i].SameAs(drawn[i])) continue;
        Unite(damage, Bounds(frame[i].toScreen, frame[i].local, frame[i].clip));
        Unite(damage, Bounds(drawn[i].toScreen, drawn[i].local, drawn[i].clip));
    }
    const SDL_Rect screen{0, 0, size.first, size.second};
    SDL_Rect clipped{0, 0, 0, 0};
    if (damage.w > 0 && damage.h > 0 && !SDL_IntersectRect(&damage, &screen, &clipped)) clipped = {0, 0, 0, 0};
    return Box{clipped.x, clipped.y, clipped.w, clipped.h};
}

void Renderer::DrawRecorded(bool whole) {
    const Color& bg = frameBackground;
    std::pair<int, int> size{0, 0};
    SDL_GetRendererOutputSize(sdl, &size.first, &size.second);
    damage = Damage(whole, size);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, bg.a);
    appliedClip.reset();
    if (!damage) {
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_RenderClear(sdl);
        for (const Quad& quad : frame) Draw(quad);
    } else if (damage->w > 0 && damage->h > 0) {
        // Only what changed since the last drawn frame is drawn again: the rest of the target
        // still shows it (a clock's digits, a card in flight). No clip of a quad's own applied
        // means the damage alone.
        const SDL_Rect area = AsSdl(*damage);
        SDL_RenderSetClipRect(sdl, &area);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(sdl, &area);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        for (const Quad& quad : frame) {
            const SDL_Rect b = Bounds(quad.toScreen, quad.local, quad.clip);
            if (SDL_HasIntersection(&b, &area)) Draw(quad);
        }
    }
    damage.reset();
    appliedClip.reset();
    SDL_RenderSetClipRect(sdl, nullptr);
    if (copies) {
        drawn = frame;
        drawnBackground = frameBackground;
        drawnSize = size;
        copies->EndFrame();
    }
}

void Renderer::ApplyClip(const std::optional<Rect>& clip) {
    if (clip == appliedClip) return;
    appliedClip = clip;
    if (!clip && !damage) {
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    // The quad's own clip, the part being drawn again, or both.
    SDL_Rect r{};
    if (clip)
        r = {static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
             static_cast<int>(std::ceil(clip->w)), static_cast<int>(std::ceil(clip->h))};
    if (damage) {
        const SDL_Rect area = AsSdl(*damage), own = r;
        if (!clip)
            r = area;
        else if (!SDL_IntersectRect(&own, &area, &r))
            r = {};
    }
    // SDL treats an empty clip rect as "no clipping"; keep it clipped to nothing.
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(sdl, &r);
}

void Renderer::Draw(const Quad& quad) {
    const Affine& m = quad.toScreen;
    const Rect& local = quad.local;
    const Rect& source = quad.source;
    const Texture* texture = quad.texture;
    const Color top = quad.top, bottom = quad.bottom;
    ApplyClip(quad.clip);
    // A picture that cannot be uploaded draws nothing.
    if (texture && texture->Surface() == nullptr) return;
    if (m.b == 0 && m.c == 0 && (top == bottom || !texture)) {
        // Axis-aligned and one colour: a plain copy or fill, much faster than triangles in the
        // software renderer.
        Vec2 p0 = m.Apply({local.x, local.y + local.h}), p1 = m.Apply({local.x + local.w, local.y});
        // Whole pixels from rounded edges: quads that share an edge meet exactly, with neither a
        // gap nor an overlap between them (a sliced panel at a fractional position).
        const int x0 = static_cast<int>(std::lround(std::min(p0.x, p1.x)));
        const int y0 = static_cast<int>(std::lround(std::min(p0.y, p1.y)));
        const int x1 = static_cast<int>(std::lround(std::max(p0.x, p1.x)));
        const int y1 = static_cast<int>(std::lround(std::max(p0.y, p1.y)));
        if (x1 <= x0 || y1 <= y0) return;
        SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        if (!texture && top != bottom) {
            // A vertical gradient: from a picture made at its size when drawing in software.
            SDL_Texture* gradient = copies ? copies->Gradient(top, bottom, dst.w, dst.h) : nullptr;
            if (gradient == nullptr) {
                DrawTriangles(m, local, nullptr, {0, 0, 1, 1}, top, bottom);
                return;
            }
            SDL_RenderCopyEx(sdl, gradient, nullptr, &dst, 0, nullptr,
                             m.d > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            return;
        }
        if (!texture) {
            // Opaque fills need no blending (a plain memory fill in software).
            SDL_SetRenderDrawBlendMode(sdl, top.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, top.r, top.g, top.b, top.a);
            SDL_RenderFillRect(sdl, &dst);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            return;
        }
        SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.w),
                     static_cast<int>(source.h)};
        SDL_Texture* tex = nullptr;
        if (copies && (src.w != dst.w || src.h != dst.h)) {
            // Scaled: from a copy at the size on screen when drawing in software.
            tex = copies->Scaled(*texture, linearCopies, src.x, src.y, src.w, src.h, dst.w, dst.h);
            if (tex) src = {0, 0, dst.w, dst.h};
        }
        if (!tex && !(tex = texture->Get(sdl))) return;
        // Local y grows upwards and screen y downwards: a normal map has d < 0.
        int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d > 0 ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(tex, top.r, top.g, top.b);
        SDL_SetTextureAlphaMod(tex, top.a);
        SDL_RenderCopyEx(sdl, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_Texture* tex = texture ? texture->Get(sdl) : nullptr;
    if (texture && !tex) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture && texture->Width() > 0 && texture->Height() > 0) {
        float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        u0 = source.x / tw, v0 = source.y / th;
        u1 = (source.x + source.w) / tw, v1 = (source.y + source.h) / th;
    }
    DrawTriangles(m, local, tex, {u0, v0, u1 - u0, v1 - v0}, top, bottom);
}

void Renderer::DrawTriangles(const Affine& m, const Rect& local, SDL_Texture* tex, const Rect& uv, Color top,
                             Color bottom) {
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    Vec2 corners[4] = {m.Apply({local.x, local.y + local.h}), m.Apply({local.x + local.w, local.y + local.h}),
                       m.Apply({local.x + local.w, local.y}), m.Apply({local.x, local.y})};
    SDL_Color ct{top.r, top.g, top.b, top.a};
    SDL_Color cb{bottom.r, bottom.g, bottom.b, bottom.a};
    SDL_Vertex v[4] = {
        {{corners[0].x, corners[0].y}, ct, {u0, v0}},
        {{corners[1].x, corners[1].y}, ct, {u1, v0}},
        {{corners[2].x, corners[2].y}, cb, {u1, v1}},
        {{corners[3].x, corners[3].y}, cb, {u0, v1}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl, tex, v, 4, indices, 6);
}

}  // namespace engine
