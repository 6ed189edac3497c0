// SPDX-License-Identifier: MIT
#include "engine/SdlEventRouter.h"

#include <cstdint>

#include "engine/Engine.h"
#include "engine/Input.h"

namespace engine {
namespace {

// Translates one SDL event at a time into engine input: key codes become Key values, and mouse and
// touch positions become pixels relative to the viewport's corner. Handle does the dispatching and
// returns a value other than None just for a resize or an expose, which are left to its caller.
// Mouse and fingers share a single pointer, so holder records who pressed it, and events from
// anyone else are dropped until that press ends. The last position is kept so that a press cut
// short by losing focus can still be ended with a matching release.
Key MapKey(SDL_Keycode k) {
    // The offset from the first letter is carried over, so Key must list its letters in unbroken
    // order: SDLK_c is 2 past SDLK_a and gives Key::A + 2. Digits and F1 to F12 depend on the same
    // layout.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_PERIOD:
        case SDLK_KP_PERIOD:
            return Key::Period;
        default:
            return Key::Unknown;
    }
}

// Window points to drawing-area pixels.
Vec2 FromPoints(int x, int y, const WindowGeometry& g) {
    // A zero window size falls back to a scale of 1 rather than dividing by zero.
    float sx = g.windowSize.x > 0 ? g.drawableSize.x / g.windowSize.x : 1.f;
    float sy = g.windowSize.y > 0 ? g.drawableSize.y / g.windowSize.y : 1.f;
    // Scaling comes before the origin is taken off, because the origin is already in pixels. With
    // an 800 point window, 1600 pixels and an origin of 50, x = 100 becomes 100 * 2 - 50 = 150.
    // Positions left of or above the viewport come out negative.
    return {x * sx - g.viewportOrigin.x, y * sy - g.viewportOrigin.y};
}

// Fingers come as fractions of the window: pixels without the rounding to points.
Vec2 FromFinger(float x, float y, const WindowGeometry& g) {
    return {x * g.drawableSize.x - g.viewportOrigin.x, y * g.drawableSize.y - g.viewportOrigin.y};
}

}  // namespace

void SdlEventRouter::Release(Engine& engine) {
    // A release the window will never see (focus taken mid-press) must not hold the pointer.
    if (holder == Holder::None) return;
    // With the holder cleared, the real button or finger release, should it still arrive, fails
    // the holder test in Handle and sends no second pointer up.
    holder = Holder::None;
    engine.GetInput().InjectPointerUp(last);
}

SdlEventRouter::WindowChange SdlEventRouter::Handle(Engine& engine, const SDL_Event& e,
                                                    const WindowGeometry& geometry) {
    Input& input = engine.GetInput();
    switch (e.type) {
        case SDL_QUIT:
            engine.Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The press ends before the pause begins. If minimizing also brings a focus
                    // loss, the second Release finds no holder and does nothing.
                    Release(engine);
                    engine.Pause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.Pause(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return WindowChange::Resized;
                case SDL_WINDOWEVENT_EXPOSED:
                    return WindowChange::Exposed;
                case SDL_WINDOWEVENT_CLOSE:
                    engine.Quit();
                    break;
                default:
                    break;
            }
            break;
        // SDL also reports the first finger as a mouse; those copies are skipped, the finger
        // events themselves carry the touch.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || IsEmulatedMouse(e.button.which) ||
                holder != Holder::None)
                break;
            holder = Holder::Mouse;
            last = FromPoints(e.button.x, e.button.y, geometry);
            input.InjectPointerDown(last);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || IsEmulatedMouse(e.button.which) ||
                holder != Holder::Mouse)
                break;
            holder = Holder::None;
            last = FromPoints(e.button.x, e.button.y, geometry);
            input.InjectPointerUp(last);
            break;
        case SDL_MOUSEMOTION:
            // Motion passes with no button held too, so hovering reaches the input; only a finger
            // holding the pointer blocks it.
            if (IsEmulatedMouse(e.motion.which) || holder == Holder::Finger) break;
            last = FromPoints(e.motion.x, e.motion.y, geometry);
            input.InjectPointerMove(last);
            break;
        case SDL_FINGERDOWN:
            // SDL_MOUSE_TOUCHID marks touches that SDL makes up from the mouse, which already
            // arrive as mouse events.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || holder != Holder::None) break;
            holder = Holder::Finger;
            touchId = e.tfinger.touchId;
            fingerId = e.tfinger.fingerId;
            last = FromFinger(e.tfinger.x, e.tfinger.y, geometry);
            input.InjectPointerDown(last);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // A second finger fails this test for its whole touch. Its press was dropped, so it
            // cannot take over when the first finger lifts and has to press again.
            if (holder != Holder::Finger || e.tfinger.touchId != touchId || e.tfinger.fingerId != fingerId)
                break;
            last = FromFinger(e.tfinger.x, e.tfinger.y, geometry);
            if (e.type == SDL_FINGERUP) {
                holder = Holder::None;
                input.InjectPointerUp(last);
            } else {
                input.InjectPointerMove(last);
            }
            break;
        case SDL_KEYDOWN: {
            Key key = MapKey(e.key.keysym.sym);
            // A held arrow or Tab walks on, as in any list; other keys act once per press.
            const bool walks = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down ||
                               key == Key::Tab;
            if (key == Key::Unknown || (e.key.repeat && !walks)) break;
            std::uint8_t mods = KEYMOD_NONE;
            // Command on a Mac counts as Ctrl, so shortcuts need just one check.
            if (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) mods |= KEYMOD_CTRL;
            if (e.key.keysym.mod & KMOD_SHIFT) mods |= KEYMOD_SHIFT;
            if (e.key.keysym.mod & KMOD_ALT) mods |= KEYMOD_ALT;
            input.InjectKey(key, mods);
            break;
        }
        default:
            break;
    }
    return WindowChange::None;
}

}  // namespace engine
