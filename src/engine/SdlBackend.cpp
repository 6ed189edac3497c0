// SPDX-License-Identifier: MIT
// The window backend: an SDL window kept at portrait proportions, mouse and touch as one pointer,
// its place on the desktop followed so that it can be remembered.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RendererChoice.h"
#include "engine/SdlEventRouter.h"

namespace engine {
namespace {

// The widest drawing area allowed: the 720 x 1280 design proportions. Taller windows use
// their whole height; wider ones get bars at the sides.
constexpr float MAX_ASPECT = 720.f / 1280.f;
constexpr int MIN_WIDTH = 180;
constexpr int MIN_HEIGHT = 320;
constexpr Uint32 FULLSCREEN = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;

class SdlBackend final : public Backend {
public:
    bool Open(int width, int height, RendererKind asked, std::string* error) {
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse stays the mouse; fingers are read as such
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // Left to itself SDL falls back to an invisible off-screen window when there is no
        // display; a game nobody can see must fail instead. An explicit SDL_VIDEODRIVER wins.
        if (!IsSet("SDL_VIDEODRIVER")) {
            std::string drivers;
            if (IsSet("WAYLAND_DISPLAY")) drivers = "wayland";
            if (IsSet("DISPLAY")) drivers = drivers.empty() ? "x11" : "x11," + drivers;
            if (drivers.empty()) {
                if (error) *error = "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
                return false;
            }
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(error);
        videoStarted = true;
        // Hidden until its first frame: a remembered place is taken before anyone sees the window.
        window = SDL_CreateWindow("Solitaire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        if (!window) return Fail(error);
        SDL_SetWindowMinimumSize(window, MIN_WIDTH, MIN_HEIGHT);
        FollowPlacement();
        const RendererDecision choice = ChooseRenderer(Asked(asked), GatherGraphicsFacts(window));
        Log::Debug(std::string(choice.software ? "Drawing in software: " : "Drawing accelerated: ") +
                   choice.reason);
        if (!choice.software) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer)
                Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
        }
        if (!renderer) {
            // Straight into the window's pixels: left to itself SDL backs the window surface of a
            // software renderer with an OpenGL texture, which loads the GL driver after all.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer) return Fail(error);
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0) Log::Info(std::string("Renderer: ") + info.name);
        UpdateViewport();
        return true;
    }

    ~SdlBackend() override {
        if (renderer) {
            SDL_DestroyRenderer(renderer);
            ++detail::RendererGeneration();
        }
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    SDL_Renderer* Renderer() const override { return renderer; }
    Vec2 ScreenSize() const override {
        return {static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
    }
    bool DrawsEveryFrame() const override { return true; }
    bool TakeRedrawRequest() override { return std::exchange(redraw, false); }

    void PollEvents(Engine& engine) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(engine, e);
    }

    void WaitEvents(Engine& engine, int milliseconds) override {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, milliseconds)) {
            Handle(engine, e);
            PollEvents(engine);
        }
    }

    void BeginDraw() override {
        UpdateViewport();
        SDL_RenderSetViewport(renderer, &viewport);
    }

    void Present() override {
        if (!shown) {
            SDL_ShowWindow(window);
            shown = true;
        }
        SDL_RenderPresent(renderer);
    }

    bool SavePng(const std::string& path) override {
        SDL_Surface* shot =
            SDL_CreateRGBSurfaceWithFormat(0, viewport.w, viewport.h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot) return false;
        bool ok =
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
        if (!ok) Log::Error("Screenshot: cannot write \"" + path + "\": " + SDL_GetError());
        SDL_FreeSurface(shot);
        return ok;
    }

    void SendToBackground() override { SDL_MinimizeWindow(window); }

    std::optional<WindowPlacement> Placement() const override { return placement; }

    bool Place(const WindowPlacement& wanted) override {
        std::vector<DisplayArea> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r{};
            if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
        }
        const WindowPlacement fitted = FitToDisplays(wanted, displays, MIN_WIDTH, MIN_HEIGHT);
        if (SDL_GetWindowFlags(window) & FULLSCREEN) SDL_SetWindowFullscreen(window, 0);
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window);
        SDL_SetWindowSize(window, fitted.width, fitted.height);
        SDL_SetWindowPosition(window, fitted.x, fitted.y);
        if (fitted.maximized) SDL_MaximizeWindow(window);
        // The window manager answers later, if at all: what was asked is the place meanwhile.
        previous = placement = fitted;
        UpdateViewport();
        redraw = true;
        return true;
    }

    void ToggleFullscreen() override {
        // Back at the normal place as it was before, also where no window manager restores it.
        if (IsFullscreen()) {
            Place(placement);
            return;
        }
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Warning(std::string("Full screen: ") + SDL_GetError());
        UpdateViewport();
        redraw = true;
    }

    bool IsFullscreen() const override { return (SDL_GetWindowFlags(window) & FULLSCREEN) != 0; }

    float Dpi() const override {
        float ddpi = 0;
        int display = SDL_GetWindowDisplayIndex(window);
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0) return ddpi;
        return 0;
    }

private:
    // The flag first, then $SOLITAIRE_RENDERER; a value it cannot read is logged and ignored.
    static RendererKind Asked(RendererKind flag) {
        if (flag != RendererKind::Auto) return flag;
        const char* env = std::getenv("SOLITAIRE_RENDERER");
        if (!env || !*env) return RendererKind::Auto;
        if (auto kind = ParseRendererKind(env)) return *kind;
        Log::Warning("SOLITAIRE_RENDERER \"" + std::string(env).substr(0, 32) +
                     "\" is not software, accelerated or auto; the machine decides");
        return RendererKind::Auto;
    }

    static bool IsSet(const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    }

    bool Fail(std::string* error) {
        if (error) *error = SDL_GetError();
        return false;
    }

    void UpdateViewport() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
        int vw = w, vh = h;
        if (static_cast<float>(w) / static_cast<float>(h) > MAX_ASPECT)
            vw = std::max(1, static_cast<int>(h * MAX_ASPECT));
        viewport = {(w - vw) / 2, (h - vh) / 2, vw, vh};
    }

    WindowGeometry Geometry() const {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &dw, &dh);
        return {{static_cast<float>(ww), static_cast<float>(wh)},
                {static_cast<float>(dw), static_cast<float>(dh)},
                {static_cast<float>(viewport.x), static_cast<float>(viewport.y)}};
    }

    // Only a normal window tells its place: maximised, full screen or minimised it covers
    // something else, and the place to come back to stays the one before.
    void FollowPlacement() {
        const Uint32 flags = SDL_GetWindowFlags(window);
        if (flags & (FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
        const bool maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        if (maximized && !placement.maximized) {
            // The window manager may report the maximised size before the state: that size
            // was never the normal one.
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            if (w == placement.width && h == placement.height) placement = previous;
        }
        placement.maximized = maximized;
        if (maximized) return;
        WindowPlacement now{0, 0, 0, 0, false};
        SDL_GetWindowPosition(window, &now.x, &now.y);
        SDL_GetWindowSize(window, &now.width, &now.height);
        if (now == placement) return;
        previous = placement;
        placement = now;
    }

    void Handle(Engine& engine, const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT) FollowPlacement();
        switch (events.Handle(engine, e, Geometry())) {
            case SdlEventRouter::WindowChange::Resized:
                UpdateViewport();
                redraw = true;
                break;
            case SdlEventRouter::WindowChange::Exposed:
                redraw = true;
                break;
            case SdlEventRouter::WindowChange::None:
                break;
        }
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Rect viewport{0, 0, 1, 1};
    SdlEventRouter events;
    WindowPlacement placement;
    WindowPlacement previous;  // the normal place before the last change
    bool videoStarted = false;
    // The first frame is presented whatever it shows: it is what maps the window.
    bool redraw = true;
    bool shown = false;
};

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(int width, int height, RendererKind renderer, std::string* error) {
    auto backend = std::make_unique<SdlBackend>();
    if (!backend->Open(width, height, renderer, error)) return nullptr;
    return backend;
}

}  // namespace engine
