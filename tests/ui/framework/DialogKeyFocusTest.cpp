// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Button.h"
#include "ui/framework/Containers.h"
#include "ui/framework/UIBuild.h"

namespace Velquor {
namespace {

using engine::Key;

// Drives dialogs with injected keys and checks which button has the focus, where the ring lies and
// which listeners ran. Build makes a hidden dialog, Wire lets its buttons record themselves in
// clicked, and Press feeds keys a frame at a time. FocusedName and Ring then read the result back
// from the dialog. A dialog must be shown and a frame stepped before its keys are tested. The
// second test stacks two dialogs to see which of them the keys reach.
class DialogKeyFocusTest : public test::UiTest {
protected:
    // A framed dialog: the close button at the panel's corner, a row with one button, a row of
    // two, and two buttons that cannot take the focus (one switched off, one hidden).
    UIDialog& Build(const std::string& name) {
        engine::Object& root = engine->GetScene().CreateObject(name, canvas);
        root.Transform().Stretch();
        UIDialog& dialog = root.AddComponent<UIDialog>();
        const DialogFrame frame = UIBuild::Frame(dialog, name, true);
        Wire(*frame.close, name + ".Close");
        Wire(UIBuild::Button(*frame.content, "Switch", "On", "secondary"), name + ".Switch");
        auto& row = UIBuild::Add<HBoxContainer>(*frame.content, "Buttons");
        row.separation = 16;
        Wire(UIBuild::Button(row.GetObject(), "Cancel", "Cancel", "secondary"), name + ".Cancel");
        Wire(UIBuild::Button(row.GetObject(), "Confirm", "Confirm", "primary"), name + ".Confirm");
        UIBuild::Button(row.GetObject(), "Off", "Off", "secondary").interactable = false;
        UIBuild::Button(*frame.content, "Hidden", "Hidden", "secondary").GetObject().SetActive(false);
        // Starts hidden, so that Show is what opens it; TopmostOpen finds none of the built
        // dialogs before that.
        root.SetActive(false);
        return dialog;
    }

    void Wire(engine::Button& button, std::string name) {
        // The name is captured by value because the listener runs long after Wire has returned.
        // The dialog's name in front tells the clicks of two dialogs apart.
        button.AddListener([this, name] { clicked.push_back(name); });
    }

    void Press(Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            engine->GetInput().InjectKey(key);
            // Each key gets a frame of its own, so repeated presses count as separate steps.
            engine->StepFrames(1);
        }
    }

    static std::string FocusedName(const UIDialog& dialog) {
        const auto& focused = dialog.KeyFocus().Focused();
        if (!focused) return "none";
        // The focus is an index into the list that Buttons returns, so it must be looked up in a
        // list from the same dialog. Hiding or disabling a button in between would shift what the
        // index means.
        return DialogKeyFocus::Buttons(dialog.GetObject())[static_cast<size_t>(*focused)]->GetObject().name;
    }

    static engine::Object* Ring(const UIDialog& dialog) { return dialog.GetObject().Find("KeyFocusRing"); }

    std::vector<std::string> clicked;
};

TEST_F(DialogKeyFocusTest, TabAndArrowsWalkTheButtonsInReadingOrderAndEnterPressesOne) {
    UIDialog& dialog = Build("Options");
    dialog.Show(false);
    engine->StepFrames(2);
    std::vector<std::string> order;
    for (engine::Button* b : DialogKeyFocus::Buttons(dialog.GetObject()))
        order.push_back(b->GetObject().name);
    // Off and Hidden are missing from the list, which is why the steps below never stop on them.
    EXPECT_EQ(order, (std::vector<std::string>{"Close", "Switch", "Cancel", "Confirm"}));

    Press(Key::Enter);
    EXPECT_TRUE(clicked.empty()) << "nothing has the focus before the first key";
    EXPECT_EQ(Ring(dialog), nullptr);

    struct Step {
        Key key;
        const char* focused;
    };
    // The list is treated as a ring: Tab from Confirm, the last, comes round to Close, and Left
    // from Close goes back to Confirm. Down and Right move on by one and Up and Left move back by
    // one, whatever the buttons' places on the screen.
    const Step steps[] = {{Key::Tab, "Close"},     {Key::Tab, "Switch"}, {Key::Down, "Cancel"},
                          {Key::Right, "Confirm"}, {Key::Tab, "Close"},  {Key::Left, "Confirm"},
                          {Key::Up, "Cancel"}};
    for (const Step& step : steps) {
        Press(step.key);
        EXPECT_EQ(FocusedName(dialog), step.focused) << "after key " << static_cast<int>(step.key);
    }
    // The ring lies round the focused button, outside its edge, in the theme's accent.
    engine::Object* ring = Ring(dialog);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->IsActiveInHierarchy());
    const engine::Rect around = engine::Canvas::ScreenRect(*ring);
    const engine::Object* button = nullptr;
    for (engine::Button* b : DialogKeyFocus::Buttons(dialog.GetObject()))
        if (b->GetObject().name == "Cancel") button = &b->GetObject();
    ASSERT_NE(button, nullptr);
    const engine::Rect r = engine::Canvas::ScreenRect(*button);
    // The ring's outer edge is this far out on each side, so its position moves by one such
    // distance and its width and height grow by two.
    const float out = DialogKeyFocus::RING_GAP + DialogKeyFocus::RING_WIDTH;
    EXPECT_NEAR(around.x, r.x - out, 1);
    EXPECT_NEAR(around.y, r.y - out, 1);
    EXPECT_NEAR(around.w, r.w + 2 * out, 1);
    EXPECT_NEAR(around.h, r.h + 2 * out, 1);

    Press(Key::Enter);
    Press(Key::Space);
    // Enter and Space do the same, and pressing a button leaves the focus on it, so Cancel is
    // recorded twice.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Options.Cancel", "Options.Cancel"}));

    // Shown again, it starts without a focus.
    dialog.Close(false);
    engine->StepFrames(1);
    dialog.Show(false);
    engine->StepFrames(1);
    EXPECT_EQ(FocusedName(dialog), "none");
    // The ring object is kept from the first showing and only switched off, unlike before the
    // first focus, when there was none.
    EXPECT_FALSE(Ring(dialog)->IsActiveSelf());
}

TEST_F(DialogKeyFocusTest, OnlyTheTopmostOpenDialogTakesTheKeys) {
    UIDialog& below = Build("Below");
    UIDialog& above = Build("Above");
    EXPECT_EQ(UIDialog::TopmostOpen(engine->GetScene()), nullptr);
    below.Show(false);
    above.Show(false);
    engine->StepFrames(1);
    EXPECT_EQ(UIDialog::TopmostOpen(engine->GetScene()), &above);

    Press(Key::Tab, 2);
    // Two Tabs from no focus: the first lands on Close, the second on Switch.
    EXPECT_EQ(FocusedName(above), "Switch");
    EXPECT_EQ(FocusedName(below), "none");

    // A press that closes its own dialog hands the keys to the one below.
    engine::Button* close = DialogKeyFocus::Buttons(above.GetObject()).front();
    // Added beside the listener from Wire, so the press is both recorded and closes the dialog.
    // The list's first button is Close.
    close->AddListener([&above] { above.Close(false); });
    // One step back from Switch to Close, the button that now closes the dialog.
    Press(Key::Up);
    Press(Key::Enter);
    EXPECT_EQ(clicked, std::vector<std::string>{"Above.Close"});
    EXPECT_FALSE(above.GetObject().IsActiveSelf());
    EXPECT_EQ(UIDialog::TopmostOpen(engine->GetScene()), &below);
    Press(Key::Tab);
    // The lower dialog had no focus of its own, so its first Tab starts at the first button rather
    // than carrying on from the closed one.
    EXPECT_EQ(FocusedName(below), "Close");
    below.Close(false);
    engine->StepFrames(1);
    EXPECT_EQ(UIDialog::TopmostOpen(engine->GetScene()), nullptr);
}

}  // namespace
}  // namespace Velquor
