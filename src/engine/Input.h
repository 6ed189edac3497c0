// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Component;
class Engine;
class Object;

struct PointerEvent {
    Vec2 position;  // screen pixels
    Vec2 delta;     // movement since the last pointer event
    Vec2 pressPosition;
    Object* target = nullptr;  // the object under the pointer
    bool dragging = false;
};

enum class Key {
    Unknown,
    Escape,
    Back,
    Enter,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Period,
};

// Modifier bits for KeyPressed; Shift is not compared.
enum KeyMod : std::uint8_t { KEYMOD_NONE = 0, KEYMOD_CTRL = 1, KEYMOD_SHIFT = 2, KEYMOD_ALT = 4 };

// One pointer (mouse or the first finger), the back key and key presses. Backends and tests
// feed raw events; the frame loop turns them into pointer events at the start of a frame.
class Input {
public:
    explicit Input(Engine& engine) : engine(engine) {}

    // Movement (pixels from the press) before a drag begins.
    float dragThreshold = 10;
    // Only the first pointer (mouse or first finger) is ever followed; further touches are
    // ignored whatever this says. Kept so code that switches multi-touch off states it.
    bool multiTouchEnabled = false;

    // The back key (Escape on the desktop) was pressed this frame.
    bool BackPressed() const { return backPressed; }
    // A component that used this frame's back press for something of its own (Escape putting
    // back cards held by the keyboard) takes it: BackPressed answers false for the rest of the
    // frame. Only components updated before the ones reading the back key can take it.
    void TakeBack() { backPressed = false; }
    // A pointer press began this frame.
    bool PointerPressed() const { return pointerPressed; }
    // The key was pressed this frame with exactly these Ctrl / Alt modifiers.
    bool KeyPressed(Key key, std::uint8_t mods = KEYMOD_NONE) const;
    bool IsPointerDown() const { return pressed; }
    bool IsDragging() const { return dragging; }
    Vec2 PointerPosition() const { return lastPosition; }

    // The topmost (last drawn) active raycast target under a screen point.
    Object* Raycast(Vec2 screen) const;

    // Raw events, delivered at the start of the next frame in the order given.
    void InjectPointerDown(Vec2 screen);
    void InjectPointerMove(Vec2 screen);
    void InjectPointerUp(Vec2 screen);
    void InjectBack();
    void InjectKey(Key key, std::uint8_t mods = KEYMOD_NONE);

    // Frame loop: clears last frame's presses and delivers the queued events.
    void ProcessEvents();
    // An object is going: no further events reach it.
    void Forget(const Object& object);

private:
    enum class RawType { Down, Move, Up, Back, Key };
    struct Raw {
        RawType type;
        Vec2 position;
        Key key = Key::Unknown;
        std::uint8_t mods = 0;
    };
    struct KeyPress {
        Key key;
        std::uint8_t mods;
    };
    using Handler = void (Component::*)(PointerEvent&);

    void Down(Vec2 p);
    void Move(Vec2 p);
    void Up(Vec2 p);
    // The first object at or above `from` with a component accepting pointer (or drag) events.
    static Object* HandlerObject(Object* from, bool drag);
    void Send(Object* receiver, bool drag, Handler handler, PointerEvent& event);
    PointerEvent MakeEvent(Vec2 p, Object* target);

    Engine& engine;
    std::vector<Raw> queue;
    std::vector<KeyPress> keys;
    bool backPressed = false;
    bool pointerPressed = false;
    bool pressed = false;
    bool dragging = false;
    Vec2 pressPosition{};
    Vec2 lastPosition{};
    Object* pressReceiver = nullptr;
    Object* dragReceiver = nullptr;
};

}  // namespace engine
