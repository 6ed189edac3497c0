// SPDX-License-Identifier: MIT
#pragma once
// Internal: what the engine needs from a platform backend (a window, or nothing at all).

#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/RendererChoice.h"
#include "engine/WindowPlacement.h"

struct SDL_Renderer;

namespace engine {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;

    virtual SDL_Renderer* Renderer() const = 0;
    // The drawing area in pixels.
    virtual Vec2 ScreenSize() const = 0;
    // Feeds input to the engine's Input and window state to Quit / Pause.
    virtual void PollEvents(Engine& engine) = 0;
    // Waits a little for events while nothing is drawn (paused or minimised).
    virtual void WaitEvents(Engine& engine, int milliseconds) = 0;
    virtual bool DrawsEveryFrame() const = 0;
    // True once after the window's content was lost (exposed while nothing is drawn).
    virtual bool TakeRedrawRequest() { return false; }
    // Prepares the target for a frame (viewport) before the scene is drawn.
    virtual void BeginDraw() {}
    virtual void Present() {}
    // Writes what was drawn last as PNG.
    virtual bool SavePng(const std::string& path) = 0;
    virtual void SendToBackground() {}
    // Dots per inch of the display, 0 when unknown.
    virtual float Dpi() const { return 0; }
    // Headless only: a new drawing size.
    virtual bool Resize(int /*width*/, int /*height*/) { return false; }
    // The window's place on the desktop; none without a window.
    virtual std::optional<WindowPlacement> Placement() const { return std::nullopt; }
    // Moves the window there, fitted to the displays of now; false without a window.
    virtual bool Place(const WindowPlacement& /*placement*/) { return false; }
    virtual void ToggleFullscreen() {}
    virtual bool IsFullscreen() const { return false; }
};

std::unique_ptr<Backend> CreateHeadlessBackend(int width, int height);
// nullptr with the SDL error in *error when no window can be opened.
std::unique_ptr<Backend> CreateSdlBackend(int width, int height, RendererKind renderer, std::string* error);

namespace detail {
// Changes whenever a renderer is destroyed: textures uploaded before belong to a dead renderer.
unsigned long& RendererGeneration();
}  // namespace detail

}  // namespace engine
