// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "sdk/ui/CurrentTopDialog.h"
#include "sdk/ui/QXFloatDialog.h"
#include "sdk/ui/QXView.h"
#include "sdk/ui/QXWidgets.h"
#include "sdk/ui/UiTestSupport.h"

namespace {

using QX::QXFloatDialog;
using QX::QXView;

// A floating dialog that notes its hooks, made from the template "Prefabs/NotingDialog".
class NotingDialog : public QXFloatDialog {
public:
    // Each note starts with the object's name, so one list can show the order of the hooks across
    // several dialogs.
    void BeforeShow() override { notes->push_back(GetObject().name + " BeforeShow"); }
    void AfterShow() override { notes->push_back(GetObject().name + " AfterShow"); }
    void AfterClose() override { notes->push_back(GetObject().name + " AfterClose"); }
    // Borrowed from World and null until Make sets it, which has to happen before the first hook
    // runs.
    std::vector<std::string>* notes = nullptr;
};

struct World : UiTest::World {
    World() {
        engine->GetTemplates().Register(
            "Prefabs/NotingDialog", [](engine::Scene& scene, engine::Object* parent) -> engine::Object& {
                engine::Object& root = scene.CreateObject("NotingDialog", parent);
                auto& dialog = root.AddComponent<NotingDialog>();
                // The area fills the whole root from corner to corner, so any inset seen later
                // comes from the safe area fitting.
                dialog.safeArea = &QX::QXWidgets::Area(root, "Safe", {0, 0}, {1, 1});
                return root;
            });
    }
    NotingDialog& Make(const std::string& name) {
        // No template name is given here, so the dialog comes from the template registered for its
        // type in the constructor.
        NotingDialog* dialog = QXFloatDialog::Create<NotingDialog>(&canvas);
        EXPECT_NE(dialog, nullptr);
        // Renamed because all dialogs come from one template: the notes and Find need different
        // names to tell them apart.
        dialog->GetObject().name = name;
        dialog->notes = &notes;
        return *dialog;
    }
    QXView* Top() { return QX::CurrentTopDialog::Instance()->mCurrentTopDialog; }
    std::vector<std::string> notes;
};

TEST(QXView, ShowRunsItsCallbacksAtOnceAndItsHooksOneFrameLaterOncePerAssignment) {
    World world;
    NotingDialog& dialog = world.Make("A");
    EXPECT_FALSE(dialog.IsShow());
    dialog.beforeShowCallback = [&] { world.notes.push_back("before callback"); };
    dialog.afterShowCallback = [&] { world.notes.push_back("after callback"); };
    dialog.Show(true);
    EXPECT_TRUE(dialog.IsShow());
    // No frame has run yet, so the callbacks were called inside Show itself, while the hooks are
    // still to come.
    EXPECT_EQ(world.notes, (std::vector<std::string>{"before callback", "after callback"}));
    world.Frames(1);
    EXPECT_EQ(world.notes,
              (std::vector<std::string>{"before callback", "after callback", "A BeforeShow", "A AfterShow"}));
    EXPECT_EQ(world.Top(), &dialog);

    world.notes.clear();
    // Showing again runs the hooks but not the callbacks: each was used up by the first Show and
    // must be assigned anew to run again.
    dialog.Show(true);
    world.Frames(1);
    EXPECT_EQ(world.notes, (std::vector<std::string>{"A BeforeShow", "A AfterShow"}));
}

TEST(QXView, TheBackKeyClosesOnlyTheUpperOfTwoFloatingDialogs) {
    World world;
    NotingDialog& lower = world.Make("Lower");
    NotingDialog& upper = world.Make("Upper");
    int lowerClosed = 0;
    lower.afterCloseCallback = [&] { ++lowerClosed; };
    lower.Show(true);
    upper.Show(true);
    world.Frames(1);
    // The dialog shown second becomes the floating son of the first, takes over as the top dialog
    // and sits directly after it among the siblings.
    EXPECT_EQ(upper.floatParentDialog, &lower);
    EXPECT_EQ(lower.GetFloatSonDialog(), std::vector<QXView*>{&upper});
    EXPECT_EQ(world.Top(), &upper);
    EXPECT_EQ(lower.GetObject().GetSiblingIndex() + 1, upper.GetObject().GetSiblingIndex());
    EXPECT_TRUE(world.log.Has("CurrentTopDialog.Instance.mCurrentTopDialog = Lower ("));

    // The back key goes to the top dialog alone. The lower one stays open, becomes the top again
    // at once and forgets its son.
    world.Back();
    EXPECT_TRUE(lower.IsShow());
    EXPECT_EQ(lowerClosed, 0);
    EXPECT_EQ(world.Top(), &lower);
    EXPECT_TRUE(lower.GetFloatSonDialog().empty());
    world.Frames(1);  // the upper one is gone: a floating dialog never comes back
    EXPECT_EQ(world.canvas.Find("Upper"), nullptr);

    world.Back();
    // The callback runs with the key press, while the object leaves the canvas in the following
    // frame.
    EXPECT_EQ(lowerClosed, 1);
    world.Frames(1);
    EXPECT_EQ(world.canvas.Find("Lower"), nullptr);
    EXPECT_EQ(world.Top(), nullptr);
}

TEST(QXView, AJumpShowsTheTargetWithoutTheCloseCallback) {
    World world;
    NotingDialog& from = world.Make("From");
    NotingDialog& to = world.Make("To");
    int closed = 0, jumped = 0;
    from.afterCloseCallback = [&] { ++closed; };
    from.afterJumpToCallback = [&] { ++jumped; };
    from.Show(true);
    // No frame runs in this test, so the hooks of neither Show are noted. What remains is the
    // AfterClose that JumpTo runs at once.
    world.notes.clear();
    from.JumpTo(&to);
    EXPECT_FALSE(from.IsShow());
    EXPECT_TRUE(to.IsShow());
    EXPECT_EQ(closed, 0);
    // The jump callback takes the place of the close callback, so code that reacts to a real close
    // is not triggered by moving on to another dialog.
    EXPECT_EQ(jumped, 1);
    EXPECT_EQ(world.notes, std::vector<std::string>{"From AfterClose"});
}

TEST(QXView, DialogsFitTheirContentToTheSafeAreaAndTheirBackdropToTheScreen) {
    World world;
    // A notch of 60 pixels at the top and a bar of 40 at the bottom of the 540 x 960 screen.
    QXView::SetSafeAreaProvider([](engine::Vec2 screen) {
        // This rect counts y from the bottom: it starts at 40 and is 960 - 100 = 860 high, so it
        // ends at 900 and leaves 60 at the top.
        return engine::Rect{0, 40, screen.x, screen.y - 100};
    });
    NotingDialog& dialog = world.Make("Fitted");
    dialog.Show(true);
    world.Frames(1);
    const engine::Rect safe = engine::Canvas::ScreenRect(*dialog.safeArea);
    const engine::Rect whole = engine::Canvas::ScreenRect(dialog.GetObject());
    // The provider is static and would carry over into later tests. It is reset once both rects
    // have been read and before they are compared.
    QXView::SetSafeAreaProvider(nullptr);
    EXPECT_NEAR(safe.y, 60, 0.5);  // screen rects are y-down
    EXPECT_NEAR(safe.h, 860, 0.5);
    EXPECT_NEAR(whole.y, 0, 0.5);
    EXPECT_NEAR(whole.h, 960, 0.5);
}

TEST(QXView, AMissingTemplateMakesNoDialog) {
    World world;
    EXPECT_EQ(QXFloatDialog::Create<NotingDialog>(&world.canvas, "NoSuchDialog"), nullptr);
    // A template of another type gives no dialog either, and leaves nothing behind.
    EXPECT_EQ(QXFloatDialog::Create<NotingDialog>(&world.canvas, "QXQuitWindow"), nullptr);
    // Gives the object of the wrong type a frame to be destroyed before the canvas is searched for
    // it.
    world.Frames(1);
    EXPECT_EQ(world.canvas.Find("QXQuitWindow"), nullptr);
}

}  // namespace
