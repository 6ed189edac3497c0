// SPDX-License-Identifier: MIT
// The backend without a window: a software renderer drawing into a surface.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/Backend.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Draws with SDL's software renderer into a 32-bit RGBA surface in memory, which can be saved as a
// PNG without any window. Surface and renderer are made and dropped as a pair by Resize and
// Release, and the constructor and destructor go through the same two. The event calls do nothing
// here.
class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(int width, int height) { Resize(width, height); }
    ~HeadlessBackend() override { Release(); }

    SDL_Renderer* Renderer() const override { return renderer; }
    Vec2 ScreenSize() const override { return {static_cast<float>(width), static_cast<float>(height)}; }
    void PollEvents(Engine&) override {}
    void WaitEvents(Engine&, int) override {}
    bool DrawsEveryFrame() const override { return false; }

    bool SavePng(const std::string& path) override {
        // There is no surface when Resize could not create one.
        if (!surface) return false;
        if (IMG_SavePNG(surface, path.c_str()) != 0) {
            Log::Error("Screenshot: cannot write \"" + path + "\": " + IMG_GetError());
            return false;
        }
        return true;
    }

    bool Resize(int w, int h) override {
        Release();
        // Sizes are clamped rather than refused: asking for 0 by 10000 gives 1 by 8192, and
        // ScreenSize() reports the clamped values.
        width = std::clamp(w, 1, 8192);
        height = std::clamp(h, 1, 8192);
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) Log::Error(std::string("Headless drawing unavailable: ") + SDL_GetError());
        return renderer != nullptr;
    }

private:
    void Release() {
        if (renderer) {
            // The renderer draws into the surface, so it must go first. SDL frees a renderer's
            // textures along with it, hence the new generation.
            SDL_DestroyRenderer(renderer);
            ++detail::RendererGeneration();
        }
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }

    int width = 0, height = 0;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend(int width, int height) {
    return std::make_unique<HeadlessBackend>(width, height);
}

}  // namespace engine
