// SPDX-License-Identifier: MIT
// The window's event translation, fed SDL events by hand: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SdlEventRouter.h"
#include "engine/Widgets.h"

namespace {

using namespace engine;

// Records pointer events as "Kind@x,y" in whole screen pixels.
class Probe : public Component {
public:
    std::vector<std::string> events;
    // One entry per pause notice, true for paused and false for resumed, so a repeated notice
    // would show up as an extra entry.
    std::vector<bool> pauses;

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(PointerEvent& e) override { Note("Down", e); }
    void OnPointerUp(PointerEvent& e) override { Note("Up", e); }
    void OnPointerClick(PointerEvent& e) override { Note("Click", e); }
    void OnBeginDrag(PointerEvent& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEvent& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEvent& e) override { Note("EndDrag", e); }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

private:
    // Rounds to the nearest pixel, so tiny errors from scaling finger positions do not change the
    // recorded text.
    void Note(const char* kind, const PointerEvent& e) {
        events.push_back(std::string(kind) + "@" + std::to_string(std::lround(e.position.x)) + "," +
                         std::to_string(std::lround(e.position.y)));
    }
};

// `which` tells a real mouse, 0 here, from the mouse events SDL makes up for a finger, which carry
// SDL_TOUCH_MOUSEID.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x, e.button.y = y;
    return e;
}
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x, e.motion.y = y;
    return e;
}
// SDL gives finger positions as shares of the window from 0 to 1, not in points as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}
SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}
// A repeat other than 0 marks the events a key sends while it is held down.
SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

class SdlEventRouterTest : public ::testing::Test {
protected:
    // The drawing area is 720 x 1280 pixels.
    Engine engine{EngineConfig::Headless(720, 1280)};
    // Built by a lambda called on the spot, after the engine it needs. The anchors from {0, 0} to
    // {1, 1} stretch the table over the whole canvas, so a press anywhere in the drawing area
    // reaches the probe. The scene owns the component; this is only a reference to it.
    Probe& probe = [this]() -> Probe& {
        Object& canvas = engine.GetScene().CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        Object& table = engine.GetScene().CreateObject("table", &canvas);
        table.Transform().anchorMin = {0, 0};
        table.Transform().anchorMax = {1, 1};
        table.AddComponent<Image>();
        return table.AddComponent<Probe>();
    }();
    SdlEventRouter router;
};

// A high-DPI window: 360 x 640 points drawn with 720 x 1280 pixels.
constexpr WindowGeometry HIGH_DPI{{360, 640}, {720, 1280}, {0, 0}};
// A wide window of 1000 x 1280 pixels, the drawing area in its middle.
constexpr WindowGeometry LETTERBOXED{{1000, 1280}, {1000, 1280}, {140, 0}};

// Each case feeds raw events and compares what the probe saw. Mouse points are scaled by pixels
// over points: (100, 200) becomes (200, 400). A finger at 0.25 of a 360-point window is at 90
// points, so at pixel 180. In the wide window the left bar is taken off: 500 - 140 = 360. A press
// that turned into a drag ends without a click.
TEST_F(SdlEventRouterTest, MouseAndTouchAreOnePointerInDrawingPixels) {
    const Uint32 COPY = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of the first finger
    struct Case {
        const char* name;
        WindowGeometry geometry;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    } cases[] = {
        {"mouse points become pixels",
         HIGH_DPI,
         {Button(SDL_MOUSEBUTTONDOWN, 100, 200), Motion(150, 200), Button(SDL_MOUSEBUTTONUP, 150, 200)},
         {"Down@200,400", "BeginDrag@300,400", "Drag@300,400", "Up@300,400", "EndDrag@300,400"}},
        {"a finger, with its mouse copies skipped",
         HIGH_DPI,
         {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Motion(90, 320, COPY),
          Button(SDL_MOUSEBUTTONDOWN, 90, 320, COPY), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
          Motion(181, 322, COPY), Finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
          Button(SDL_MOUSEBUTTONUP, 181, 322, COPY)},
         {"Down@180,640", "BeginDrag@360,640", "Drag@360,640", "Up@360,640", "EndDrag@360,640"}},
        {"a second finger and the mouse wait until the first finger lifts",
         HIGH_DPI,
         {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f),
          Finger(SDL_FINGERMOTION, 8, 0.8f, 0.6f), Motion(10, 10), Button(SDL_MOUSEBUTTONDOWN, 10, 10),
          Button(SDL_MOUSEBUTTONUP, 10, 10), Finger(SDL_FINGERUP, 8, 0.8f, 0.6f),
          Finger(SDL_FINGERUP, 7, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.75f, 0.25f),
          Finger(SDL_FINGERUP, 8, 0.75f, 0.25f)},
         {"Down@180,640", "Up@180,640", "Click@180,640", "Down@540,320", "Up@540,320", "Click@540,320"}},
        {"the bars beside a letterboxed drawing area are left out",
         LETTERBOXED,
         {Button(SDL_MOUSEBUTTONDOWN, 500, 640), Button(SDL_MOUSEBUTTONUP, 500, 640),
          Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERUP, 7, 0.5f, 0.25f)},
         {"Down@360,640", "Up@360,640", "Click@360,640", "Down@360,320", "Up@360,320", "Click@360,320"}},
        {"losing the focus mid-drag lets go where the pointer was",
         HIGH_DPI,
         {Button(SDL_MOUSEBUTTONDOWN, 100, 100), Motion(150, 100), Window(SDL_WINDOWEVENT_FOCUS_LOST),
          Button(SDL_MOUSEBUTTONUP, 200, 100), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
          Button(SDL_MOUSEBUTTONDOWN, 50, 50)},
         {"Down@200,200", "BeginDrag@300,200", "Drag@300,200", "Up@300,200", "EndDrag@300,200",
          "Down@100,100"}},
    };
    for (const Case& c : cases) {
        probe.events.clear();
        // A fresh router forgets a finger or button that the case before left held.
        router = SdlEventRouter{};
        for (const SDL_Event& e : c.events) router.Handle(engine, e, c.geometry);
        // The router only feeds the input; the probe gets its calls when the frame runs, here with
        // all events of a case in one frame.
        engine.Frame();
        EXPECT_EQ(probe.events, c.expected) << c.name;
        // The focus case ends with the button down. Letting go here keeps that press from running
        // into the next case, and the events this causes are cleared at its start.
        engine.GetInput().InjectPointerUp(engine.GetInput().PointerPosition());
        engine.Frame();
    }
}

TEST_F(SdlEventRouterTest, KeysAndWindowEvents) {
    using Change = SdlEventRouter::WindowChange;
    // Handle returns what happened to the window itself, so that its owner can react to a new size
    // or a needed redraw.
    EXPECT_EQ(router.Handle(engine, Window(SDL_WINDOWEVENT_SIZE_CHANGED), HIGH_DPI), Change::Resized);
    EXPECT_EQ(router.Handle(engine, Window(SDL_WINDOWEVENT_EXPOSED), HIGH_DPI), Change::Exposed);

    // `back` and `pressed` are what the input should report in the frame after the event. Escape
    // and the Back key both count as going back, and a shifted H still matches a query without
    // modifiers.
    struct KeyCase {
        SDL_Event event;
        bool back;
        Key key;
        std::uint8_t mods;
        bool pressed;
    } keys[] = {
        {KeyDown(SDLK_ESCAPE), true, Key::Escape, KEYMOD_NONE, true},
        {KeyDown(SDLK_AC_BACK), true, Key::Back, KEYMOD_NONE, true},
        // Held down: no repeats.
        {KeyDown(SDLK_ESCAPE, KMOD_NONE, 1), false, Key::Escape, KEYMOD_NONE, false},
        {KeyDown(SDLK_z, KMOD_LCTRL), false, Key::Z, KEYMOD_CTRL, true},
        {KeyDown(SDLK_h, KMOD_LSHIFT), false, Key::H, KEYMOD_NONE, true},
        {KeyDown(SDLK_PERIOD), false, Key::Period, KEYMOD_NONE, true},
        {KeyDown(SDLK_RETURN), false, Key::Enter, KEYMOD_NONE, true},
        {KeyDown(SDLK_SPACE, KMOD_NONE, 1), false, Key::Space, KEYMOD_NONE, false},
        // A held arrow or Tab walks on.
        {KeyDown(SDLK_LEFT, KMOD_NONE, 1), false, Key::Left, KEYMOD_NONE, true},
        {KeyDown(SDLK_TAB, KMOD_NONE, 1), false, Key::Tab, KEYMOD_NONE, true},
    };
    for (const KeyCase& k : keys) {
        router.Handle(engine, k.event, HIGH_DPI);
        // A frame after every event, so each press is looked at by itself.
        engine.Frame();
        EXPECT_EQ(engine.GetInput().BackPressed(), k.back) << static_cast<int>(k.key);
        EXPECT_EQ(engine.GetInput().KeyPressed(k.key, k.mods), k.pressed) << static_cast<int>(k.key);
    }

    // Minimised or out of focus: paused; back again: resumed; each change told once.
    for (Uint8 event :
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED})
        router.Handle(engine, Window(event), HIGH_DPI);
    // Six events but four entries: the focus loss pauses and the minimising after it adds nothing;
    // the restore resumes and the focus gain adds nothing; then one more pause and one more
    // resume.
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false, true, false}));

    // Closing the window and SDL's general quit both have to end the engine. Each gets an engine
    // of its own, so the first cannot make the second pass.
    for (const SDL_Event& close : {Window(SDL_WINDOWEVENT_CLOSE), SDL_Event{.type = SDL_QUIT}}) {
        Engine other;
        router.Handle(other, close, HIGH_DPI);
        EXPECT_TRUE(other.IsQuitting());
    }
}

}  // namespace
