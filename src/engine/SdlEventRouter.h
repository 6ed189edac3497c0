// SPDX-License-Identifier: MIT
#pragma once
// Internal: turns SDL's events into the engine's one pointer, keys, quit and pause. Kept apart
// from the window so the translation can be tested without a display.

#include <SDL_events.h>

#include "engine/Math.h"

namespace engine {

class Engine;

// Where the drawing area lies in the window.
struct WindowGeometry {
    Vec2 windowSize;      // points, the unit of mouse events
    Vec2 drawableSize;    // pixels (more than points on high-DPI screens)
    Vec2 viewportOrigin;  // top-left of the letterboxed drawing area, pixels
};

class SdlEventRouter {
public:
    enum class WindowChange { None, Resized, Exposed };

    // Feeds one event to the engine; says what the window must do about it.
    WindowChange Handle(Engine& engine, const SDL_Event& event, const WindowGeometry& geometry);

private:
    // Whoever pressed first holds the pointer until it lets go: the mouse, or one finger.
    enum class Holder { None, Mouse, Finger };

    static bool IsEmulatedMouse(Uint32 which) { return which == SDL_TOUCH_MOUSEID; }
    void Release(Engine& engine);

    Holder holder = Holder::None;
    SDL_TouchID touchId = 0;
    SDL_FingerID fingerId = 0;
    Vec2 last{};
};

}  // namespace engine
