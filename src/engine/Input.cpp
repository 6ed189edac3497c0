// SPDX-License-Identifier: MIT
#include "engine/Input.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/TreeWalk.h"

namespace engine {

// Turns queued raw input into component callbacks and per-frame key state. The Inject methods only
// append to the queue; ProcessEvents replays it in order through Down, Move and Up. A press picks
// its receivers by raycast, and they stay the same until release, wherever the pointer goes. Key
// queries compare only Ctrl and Alt, so other modifiers neither help nor prevent a match.
bool Input::KeyPressed(Key key, std::uint8_t mods) const {
    const std::uint8_t compared = KEYMOD_CTRL | KEYMOD_ALT;
    return std::any_of(keys.begin(), keys.end(), [&](const KeyPress& k) {
        return k.key == key && (k.mods & compared) == (mods & compared);
    });
}

void Input::InjectPointerDown(Vec2 p) {
    queue.push_back({RawType::Down, p});
}
void Input::InjectPointerMove(Vec2 p) {
    queue.push_back({RawType::Move, p});
}
void Input::InjectPointerUp(Vec2 p) {
    queue.push_back({RawType::Up, p});
}
void Input::InjectBack() {
    queue.push_back({RawType::Back, {}});
}
void Input::InjectKey(Key key, std::uint8_t mods) {
    queue.push_back({RawType::Key, {}, key, mods});
}

// Each match replaces the one before, so the object the walk reaches last wins. Returns nullptr
// when nothing is under the point.
Object* Input::Raycast(Vec2 screen) const {
    Object* hit = nullptr;
    detail::WalkScene(engine.GetScene(), [&](Object& o, const detail::WalkState& state) {
        if (state.clip && !state.clip->Contains(screen)) return;
        bool target = o.raycastTarget;
        if (!target)
            for (auto& c : o.Components()) {
                auto* g = c->AsGraphic();
                if (g && g->raycastTarget && g->IsEnabled()) {
                    target = true;
                    break;
                }
            }
        // A transform that cannot be inverted, such as a scale of 0, has no local point to test.
        if (!target || !state.toScreen.IsInvertible()) return;
        Vec2 local = state.toScreen.Inverse().Apply(screen);
        const Rect& r = state.localRect;
        if (local.x >= r.x && local.x <= r.x + r.w && local.y >= r.y && local.y <= r.y + r.h) hit = &o;
    });
    return hit;
}

// Climbs from the object hit to the nearest ancestor, itself included, with an active handler of
// the wanted kind. A hit on a button's label thus reaches the button.
Object* Input::HandlerObject(Object* from, bool drag) {
    for (Object* o = from; o; o = o->Parent()) {
        for (auto& c : o->Components())
            if (c->IsActiveAndEnabled() && (drag ? c->HandlesDrag() : c->HandlesPointer())) return o;
    }
    return nullptr;
}

void Input::Send(Object* receiver, bool drag, Handler handler, PointerEvent& event) {
    if (!receiver || receiver->IsDestroyed()) return;
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < receiver->Components().size(); ++i) {
        // Fetched anew on each pass, since an added component may have moved the vector's storage.
        Component* c = receiver->Components()[i].get();
        if (!c->IsEnabled() || !(drag ? c->HandlesDrag() : c->HandlesPointer())) continue;
        (c->*handler)(event);
        // A handler may destroy or forget the receiver.
        if (receiver->IsDestroyed()) return;
    }
}

PointerEvent Input::MakeEvent(Vec2 p, Object* target) {
    PointerEvent e;
    e.position = p;
    // Measured from the previous event, and lastPosition then advances, so this must run once per
    // event: from (10, 10) to (13, 14) gives (3, 4), and a second call would give zero.
    e.delta = p - lastPosition;
    e.pressPosition = pressPosition;
    e.target = target;
    e.dragging = dragging;
    lastPosition = p;
    return e;
}

void Input::Down(Vec2 p) {
    if (pressed) return;  // one pointer only
    pressed = true;
    pointerPressed = true;
    dragging = false;
    pressPosition = p;
    lastPosition = p;
    Object* target = Raycast(p);
    pressReceiver = HandlerObject(target, false);
    // Looked up apart from the press receiver: in a draggable list, a button can take the click
    // while the list takes the drag.
    dragReceiver = HandlerObject(target, true);
    PointerEvent e = MakeEvent(p, target);
    Send(pressReceiver, false, &Component::OnPointerDown, e);
}

void Input::Move(Vec2 p) {
    // With nothing pressed only the position is tracked; no component is told.
    if (!pressed) {
        lastPosition = p;
        return;
    }
    if (p == lastPosition) return;
    Object* target = Raycast(p);
    PointerEvent e = MakeEvent(p, target);
    // The distance counts from the press, not the last move, so small steps add up: with a
    // threshold of 10, steps of 4 in one direction start the drag at the third. That same move
    // also sends OnDrag.
    if (!dragging && (p - pressPosition).Length() >= dragThreshold) {
        dragging = true;
        e.dragging = true;
        Send(dragReceiver, true, &Component::OnBeginDrag, e);
    }
    if (dragging) Send(dragReceiver, true, &Component::OnDrag, e);
}

void Input::Up(Vec2 p) {
    if (!pressed) return;
    // A release at a new place is played as a move first, so it can still begin a drag and then
    // does not count as a click.
    if (p != lastPosition) Move(p);
    Object* target = Raycast(p);
    PointerEvent e = MakeEvent(p, target);
    e.dragging = dragging;
    Object* press = pressReceiver;
    Object* drag = dragReceiver;
    bool wasDragging = dragging;
    // The state is reset before any handler runs, so handlers find the pointer already released.
    // The copies above carry the receivers through.
    pressed = false;
    dragging = false;
    pressReceiver = nullptr;
    dragReceiver = nullptr;
    Send(press, false, &Component::OnPointerUp, e);
    // A click is a press and release on the same receiver without a drag between.
    if (press && !wasDragging && !press->IsDestroyed() && press->IsActiveInHierarchy() &&
        HandlerObject(target, false) == press)
        Send(press, false, &Component::OnPointerClick, e);
    // Sent last, after OnPointerUp, and only if the drag had begun.
    if (wasDragging) Send(drag, true, &Component::OnEndDrag, e);
}

void Input::ProcessEvents() {
    // These hold for one call only: what is set below lasts until the next ProcessEvents.
    backPressed = false;
    pointerPressed = false;
    keys.clear();
    // Taken out before the loop, so events a handler injects wait for the next call instead of
    // changing the list being walked.
    auto events = std::move(queue);
    queue.clear();
    for (const Raw& r : events) {
        switch (r.type) {
            case RawType::Down:
                Down(r.position);
                break;
            case RawType::Move:
                Move(r.position);
                break;
            case RawType::Up:
                Up(r.position);
                break;
            case RawType::Back:
                backPressed = true;
                break;
            case RawType::Key:
                keys.push_back({r.key, r.mods});
                // Both keys also count as back, as if InjectBack had been called.
                if (r.key == Key::Escape || r.key == Key::Back) backPressed = true;
                break;
        }
    }
}

// Drops the stored pointers to an object that is going away. The press itself goes on: Send
// ignores a null receiver, and Up then sends no click.
void Input::Forget(const Object& object) {
    if (pressReceiver == &object) pressReceiver = nullptr;
    if (dragReceiver == &object) dragReceiver = nullptr;
}

}  // namespace engine
