// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace {

using namespace engine;

// Records the pointer events it receives as "<Kind>@x,y" (and deltas for drags).
class Probe : public Component {
public:
    // Kinds in the order they arrived, so a whole gesture can be compared as one list, such as
    // Down, Up, Click.
    std::vector<std::string> events;
    std::vector<Vec2> deltas;
    // The target of the latest event, which may be a child of the object holding this probe, or
    // null when nothing lies under the pointer.
    Object* lastTarget = nullptr;
    bool handles = true;

    bool HandlesPointer() const override { return handles; }
    void OnPointerDown(PointerEvent& e) override { Note("Down", e); }
    void OnPointerUp(PointerEvent& e) override { Note("Up", e); }
    void OnPointerClick(PointerEvent& e) override { Note("Click", e); }
    void OnBeginDrag(PointerEvent& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEvent& e) override {
        Note("Drag", e);
        // Stored for drags only, so entry n belongs to the n-th "Drag" in events.
        deltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEvent& e) override { Note("EndDrag", e); }

private:
    void Note(const char* kind, const PointerEvent& e) {
        events.push_back(kind);
        lastTarget = e.target;
    }
};

// Tests inject raw input and then run engine.Frame(), after which the events have reached the
// components. The member order matters: scene and input refer into engine, and canvas is created
// through scene.
class InputTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig::Headless(720, 1280)};
    Scene& scene = engine.GetScene();
    Input& input = engine.GetInput();
    Object& canvas = [this]() -> Object& {
        Object& o = scene.CreateObject("canvas");
        o.AddComponent<Canvas>();
        return o;
    }();

    // A 100 x 100 raycast target centred on the screen point (x, y).
    Object& Box(const char* name, float x, float y, Object* parent = nullptr) {
        Object& o = scene.CreateObject(name, parent ? parent : &canvas);
        // Anchored to the top left corner of the canvas. Screen y grows downwards and layout y
        // upwards, hence the minus sign: the screen point (200, 200) becomes the anchored position
        // (200, -200).
        o.Transform().anchorMin = o.Transform().anchorMax = {0, 1};
        o.Transform().anchoredPosition = {x, -y};
        // With a parent, x and y are ignored and the box sits at the parent's centre. Callers that
        // want it elsewhere move it afterwards.
        if (parent) {
            o.Transform().anchorMin = o.Transform().anchorMax = {0.5f, 0.5f};
            o.Transform().anchoredPosition = {};
        }
        o.AddComponent<Image>();
        return o;
    }
    void Tap(Vec2 p) {
        // Press and release are both injected before the one frame, so a tap has to work even when
        // it begins and ends within a single frame.
        input.InjectPointerDown(p);
        input.InjectPointerUp(p);
        engine.Frame();
    }
};

TEST_F(InputTest, TapClicksAndADragDoesNot) {
    Object& box = Box("box", 200, 200);
    Probe& probe = box.AddComponent<Probe>();
    input.dragThreshold = 10;

    Tap({200, 200});
    EXPECT_EQ(probe.events, (std::vector<std::string>{"Down", "Up", "Click"}));
    EXPECT_EQ(probe.lastTarget, &box);

    // Small movement under the threshold is still a tap.
    probe.events.clear();
    input.InjectPointerDown({200, 200});
    // Moves by (5, 3), a distance of about 5.8 and so below the threshold of 10.
    input.InjectPointerMove({205, 203});
    input.InjectPointerUp({205, 203});
    engine.Frame();
    EXPECT_EQ(probe.events, (std::vector<std::string>{"Down", "Up", "Click"}));

    probe.events.clear();
    input.InjectPointerDown({200, 200});
    engine.Frame();
    EXPECT_TRUE(input.IsPointerDown());
    // Only 6 px from the press, so this move sends no event. The next one is 15 px away and yields
    // both BeginDrag and the first Drag.
    input.InjectPointerMove({206, 200});
    input.InjectPointerMove({215, 200});  // passes the threshold
    input.InjectPointerMove({230, 190});
    engine.Frame();
    input.InjectPointerUp({400, 500});  // released away from the box
    engine.Frame();
    // The release point is reached by a last drag.
    EXPECT_EQ(probe.events,
              (std::vector<std::string>{"Down", "BeginDrag", "Drag", "Drag", "Drag", "Up", "EndDrag"}));
    // Each drag carries the movement since the previous pointer event.
    ASSERT_EQ(probe.deltas.size(), 3u);
    // The first delta counts from the move to x = 206 and not from the press at 200: 215 - 206 =
    // 9. The next is (230 - 215, 190 - 200), and the last runs from (230, 190) to the release at
    // (400, 500).
    EXPECT_EQ(probe.deltas[0], (Vec2{9, 0}));
    EXPECT_EQ(probe.deltas[1], (Vec2{15, -10}));
    EXPECT_EQ(probe.deltas[2], (Vec2{170, 310}));
    EXPECT_EQ(probe.lastTarget, nullptr) << "nothing under the release point";
}

TEST_F(InputTest, TheTopmostTargetAndItsNearestHandlerGetTheEvents) {
    // Back covers x 250 to 350 and front x 270 to 370, both over y 250 to 350, so x = 260 hits
    // only back and x = 300 lies in both.
    Object& back = Box("back", 300, 300);
    Probe& backProbe = back.AddComponent<Probe>();
    Object& front = Box("front", 320, 300);  // drawn later, overlaps
    Probe& frontProbe = front.AddComponent<Probe>();
    Object& label = Box("label", 0, 0, &front);  // a child without a handler
    // Shrinks the label to x 310 to 330 and y 290 to 310. The first raycast below, at x = 330,
    // lies exactly on its edge and still counts as a hit.
    label.Transform().sizeDelta = {20, 20};

    EXPECT_EQ(input.Raycast({330, 300}), &label);
    EXPECT_EQ(input.Raycast({260, 300}), &back);
    EXPECT_EQ(input.Raycast({10, 10}), nullptr);

    Tap({320, 300});  // on the label: the event goes up to front's probe
    EXPECT_EQ(frontProbe.events, (std::vector<std::string>{"Down", "Up", "Click"}));
    // The target stays the object that was hit, even though the handler was found on its parent.
    EXPECT_EQ(frontProbe.lastTarget, &label);
    EXPECT_TRUE(backProbe.events.empty());

    // Order decides, not position: moving back to the end of the draw order puts it on top.
    back.SetAsLastSibling();
    // This point is left of the label, so only back and front compete for it.
    EXPECT_EQ(input.Raycast({300, 300}), &back);
    // A hidden object and a disabled image are not targets.
    back.SetActive(false);
    EXPECT_EQ(input.Raycast({300, 300}), &front);
    // With the label out of the way, the same spot falls through to front behind it.
    label.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(input.Raycast({320, 300}), &front);
    front.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(input.Raycast({320, 300}), nullptr);
    // The flag on the object itself makes it a target again although its image is still disabled.
    front.raycastTarget = true;
    EXPECT_EQ(input.Raycast({320, 300}), &front);
}

TEST_F(InputTest, ReleasingOverAnotherObjectIsNotAClick) {
    Probe& a = Box("a", 100, 100).AddComponent<Probe>();
    Probe& b = Box("b", 400, 100).AddComponent<Probe>();
    // Larger than the 300 px between the boxes, so no drag begins and the missing click can only
    // come from releasing over another object.
    input.dragThreshold = 1000;
    input.InjectPointerDown({100, 100});
    input.InjectPointerUp({400, 100});
    engine.Frame();
    EXPECT_EQ(a.events, (std::vector<std::string>{"Down", "Up"}));
    EXPECT_TRUE(b.events.empty());
}

TEST_F(InputTest, OnePointerOnly) {
    Probe& a = Box("a", 100, 100).AddComponent<Probe>();
    Probe& b = Box("b", 400, 100).AddComponent<Probe>();
    input.InjectPointerDown({100, 100});
    input.InjectPointerDown({400, 100});  // a second finger: ignored
    // Ends the one gesture in progress. The release that follows finds no pointer down, so it
    // sends nothing to either box.
    input.InjectPointerUp({100, 100});
    input.InjectPointerUp({400, 100});
    engine.Frame();
    EXPECT_EQ(a.events, (std::vector<std::string>{"Down", "Up", "Click"}));
    EXPECT_TRUE(b.events.empty());
}

TEST_F(InputTest, AReceiverDestroyedMidGestureGetsNothingMore) {
    Object& box = Box("box", 100, 100);
    box.AddComponent<Probe>();
    input.InjectPointerDown({100, 100});
    engine.Frame();
    // The frame after Destroy lets the removal finish while the pointer is still held, so the
    // later move and release have no receiver left.
    scene.Destroy(box);
    engine.Frame();
    input.InjectPointerMove({300, 300});
    input.InjectPointerUp({300, 300});
    engine.Frame();  // ASan would catch an event sent to the freed probe
    // The release must clear the pressed state even without a receiver, or the next press would be
    // ignored as a second finger.
    EXPECT_FALSE(input.IsPointerDown());
}

TEST_F(InputTest, ButtonsInAScrollViewClickAndTheViewScrolls) {
    Object& view = scene.CreateObject("view", &canvas);
    view.Transform().sizeDelta = {400, 400};  // centred: screen 160..560 x 440..840
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollView>();
    // Without inertia the content stops where the drag leaves it, so the offsets can be compared
    // with exact numbers.
    scroll.inertia = false;
    Object& content = scene.CreateObject("content", &view);
    // Stretched across the width of the view and hung from its top edge, so anchoredPosition.y is
    // the distance scrolled. With 1000 units of content in a 400 unit view, it runs from 0 to 600.
    content.Transform().anchorMin = {0, 1};
    content.Transform().anchorMax = {1, 1};
    content.Transform().pivot = {0.5f, 1};
    content.Transform().sizeDelta = {0, 1000};
    scroll.content = &content;
    Object& item = Box("item", 0, 0, &content);
    // Replaces the centre anchors that Box gives a child. The view's top edge is at screen y 440,
    // so 100 units below it is y 540.
    item.Transform().anchorMin = item.Transform().anchorMax = {0.5f, 1};
    item.Transform().anchoredPosition = {0, -100};  // screen (360, 540)
    int clicks = 0;
    item.AddComponent<Button>().AddListener([&] { ++clicks; });

    Tap({360, 540});
    EXPECT_EQ(clicks, 1);

    input.InjectPointerDown({360, 540});
    input.InjectPointerMove({360, 500});
    input.InjectPointerMove({360, 400});  // up by 140 px: content moves up 140 units
    input.InjectPointerUp({360, 400});
    engine.Frame();
    EXPECT_EQ(clicks, 1) << "a drag is not a click";
    EXPECT_NEAR(content.Transform().anchoredPosition.y, 140, 1e-3f);

    // The content never leaves its range.
    input.InjectPointerDown({360, 500});
    input.InjectPointerMove({360, 100});
    // Asks for far more than is left: 140 plus the 2500 px dragged would be 2640, and the content
    // has to stop at 600.
    input.InjectPointerMove({360, -2000});
    input.InjectPointerUp({360, -2000});
    engine.Frame();
    EXPECT_NEAR(content.Transform().anchoredPosition.y, 600, 1e-3f);
    // The normalized position runs the other way: 0 is the bottom of the content and 1 the top.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-3f);
    // Clipped: the item scrolled out of the view cannot be hit.
    EXPECT_NE(input.Raycast({360, 540 - 600}), &item);
}

TEST_F(InputTest, AFlungScrollViewGlidesThenStopsInRange) {
    Object& view = scene.CreateObject("view", &canvas);
    view.Transform().sizeDelta = {400, 400};
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollView>();
    Object& content = scene.CreateObject("content", &view);
    content.Transform().anchorMin = {0, 1};
    content.Transform().anchorMax = {1, 1};
    content.Transform().pivot = {0.5f, 1};
    content.Transform().sizeDelta = {0, 3000};
    scroll.content = &content;

    // The drag is spread over two frames, 20 px in each, so the view is still moving when the
    // pointer is released. Inertia is left at its default here, and the glide depends on it.
    input.InjectPointerDown({360, 800});
    input.InjectPointerMove({360, 780});
    engine.Frame();
    input.InjectPointerMove({360, 760});
    input.InjectPointerUp({360, 760});
    engine.Frame();
    float released = content.Transform().anchoredPosition.y;
    engine.RunFor(0.2);
    float gliding = content.Transform().anchoredPosition.y;
    EXPECT_GT(gliding, released + 5) << "keeps moving after the release";
    engine.RunFor(10);
    float rest = content.Transform().anchoredPosition.y;
    engine.RunFor(1);
    // Compared exactly, because a view at rest must not creep on by even a tiny step.
    EXPECT_EQ(content.Transform().anchoredPosition.y, rest) << "comes to rest";
    // The furthest offset is the content height less the view height: 3000 - 400 = 2600.
    EXPECT_LE(rest, 2600);
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content.Transform().anchoredPosition.y, 2600, 1e-3f);
    scroll.SetVerticalNormalizedPosition(1);
    EXPECT_EQ(content.Transform().anchoredPosition.y, 0);
}

TEST_F(InputTest, ButtonAndToggleStates) {
    Object& b = Box("b", 100, 100);
    Button& button = b.AddComponent<Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    button.interactable = false;
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    // The tap's own frame has already applied the disabled look, at half opacity.
    EXPECT_EQ(b.GetComponent<Image>()->tint.a, 128);
    button.interactable = true;
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);

    Object& t = Box("t", 300, 100);
    Object& check = scene.CreateObject("check", &t);
    Toggle& toggle = t.AddComponent<Toggle>();
    toggle.graphic = &check;
    std::vector<bool> values;
    toggle.AddListener([&](bool on) { values.push_back(on); });
    // A frame has to pass before the check mark follows the toggle's initial off state.
    engine.Frame();
    EXPECT_FALSE(check.IsActiveSelf());
    Tap({300, 100});
    Tap({300, 100});
    // The second argument keeps the listeners quiet: the toggle ends up on and shows its mark, but
    // values still holds only the two taps.
    toggle.SetIsOn(true, false);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_TRUE(check.IsActiveSelf());
}

TEST_F(InputTest, BackAndShortcutKeysLastOneFrame) {
    // The first pair is the key injected, the second the one asked for. Control has to match in
    // both directions, so a plain Z is not Ctrl+Z and Ctrl+Z is not a plain Z.
    struct Case {
        Key key;
        std::uint8_t mods;
        Key asked;
        std::uint8_t askedMods;
        bool expected;
    } cases[] = {
        {Key::Z, KEYMOD_CTRL, Key::Z, KEYMOD_CTRL, true},
        {Key::Z, KEYMOD_NONE, Key::Z, KEYMOD_CTRL, false},
        {Key::Z, KEYMOD_CTRL, Key::Z, KEYMOD_NONE, false},
        {Key::H, KEYMOD_SHIFT, Key::H, KEYMOD_NONE, true},  // Shift is not compared
        {Key::N, KEYMOD_NONE, Key::H, KEYMOD_NONE, false},
    };
    for (const Case& c : cases) {
        // Each row also shows that the previous key is gone: if the Ctrl+Z of the first row
        // lasted, the second row would wrongly find it.
        input.InjectKey(c.key, c.mods);
        engine.Frame();
        EXPECT_EQ(input.KeyPressed(c.asked, c.askedMods), c.expected) << static_cast<int>(c.key);
        EXPECT_FALSE(input.BackPressed());
    }
    engine.Frame();
    EXPECT_FALSE(input.KeyPressed(Key::N));

    // Escape counts both as an ordinary key and as a back press.
    input.InjectKey(Key::Escape);
    engine.Frame();
    EXPECT_TRUE(input.BackPressed());
    EXPECT_TRUE(input.KeyPressed(Key::Escape));
    engine.Frame();
    EXPECT_FALSE(input.BackPressed());
    input.InjectBack();
    engine.Frame();
    EXPECT_TRUE(input.BackPressed());
    // Taken by a component that used it, it is no back press for the rest of the frame.
    input.TakeBack();
    EXPECT_FALSE(input.BackPressed());
    EXPECT_FALSE(input.PointerPressed());

    // A press is told for the frame it began in, even when it ends in that frame too.
    input.InjectPointerDown({10, 10});
    input.InjectPointerUp({10, 10});
    engine.Frame();
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_FALSE(input.IsPointerDown());
    engine.Frame();
    EXPECT_FALSE(input.PointerPressed());
}

}  // namespace
