// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "data/SettingManager.h"
#include "data/SoundManager.h"
#include "engine/Animator.h"
#include "engine/Resources.h"
#include "engine/Sound.h"
#include "ui/framework/UIFloatDialog.h"
#include "ui/framework/UIMyDialog.h"

namespace Velquor {
namespace {

using State = UIDialog::ReadyState;
using Journal = std::vector<std::string>;
using test::ProbeDialog;

// Checks the life of a dialog through the order of its hooks, its ready state and the pose its
// clips leave behind. Show and Close run their whole sequence inside the call when there is no
// animation to wait for; otherwise the second half runs from a poll once the clip has ended. The
// journal marks an entry with "-" when the dialog's object was inactive at that moment, so it also
// shows when activation changes. Later tests build dialogs from registered templates and listen to
// the sounds of the game's dialog base.
class UIDialogTest : public test::UiTest {};

TEST_F(UIDialogTest, WithoutAnimatorTheWholeSequenceRunsInsideShowAndClose) {
    ProbeDialog& d = MakeDialog("menu", false);
    d.Show(true);
    // The callbacks enclose the hooks: the one before a show precedes BeforeShow, the one after it
    // follows AfterShow. No entry carries "-", so the object is already active when the first
    // callback runs.
    EXPECT_EQ(journal, (Journal{"menu.beforeShowCallback", "menu.BeforeShow", "menu.AfterShow", "menu.afterShowCallback"}));
    EXPECT_EQ(d.GetState(), State::IDLE);
    EXPECT_TRUE(d.GetDialogActiveSelf());

    journal.clear();
    d.Close(true);
    // After close runs with the dialog already inactive and IDLE.
    EXPECT_EQ(journal,
              (Journal{"menu.beforeCloseCallback", "menu.BeforeClose", "menu.AfterClose-", "menu.afterCloseCallback-"}));
    EXPECT_EQ(d.GetState(), State::IDLE);
    EXPECT_FALSE(d.GetDialogActiveSelf());
}

TEST_F(UIDialogTest, AnAnimatedShowWaitsForTheOpenStateAndAnAnimatedCloseForTheCloseState) {
    ProbeDialog& d = MakeDialog("menu", true);
    engine::Object& panel = *d.GetObject().Find("Panel");
    d.Show(true);
    EXPECT_EQ(d.GetState(), State::OPEN_ANIM_PLAYING);
    EXPECT_TRUE(d.anim->IsEnabled());
    EXPECT_EQ(d.anim->CurrentState(), "Open");
    EXPECT_EQ(journal, (Journal{"menu.beforeShowCallback", "menu.BeforeShow"}));
    // No frame has been stepped yet. Show itself must apply the clip's first pose, or the dialog
    // would be seen fully opaque for a frame.
    EXPECT_EQ(d.GetObject().alpha, 0) << "the first pose is there before the first frame";

    engine->RunFor(DialogClips::OPEN_LENGTH * 0.5);
    EXPECT_EQ(d.GetState(), State::OPEN_ANIM_PLAYING);
    EXPECT_GT(d.GetObject().alpha, 0);
    EXPECT_LT(panel.Transform().localScale.x, 1);
    // Still the two entries from before the show; the after-show pair is held back until the clip
    // ends.
    EXPECT_EQ(journal.size(), 2u);

    // The poll that sees the state at its end (in the same frame) finishes the show.
    engine->RunFor(DialogClips::OPEN_LENGTH * 0.5 + 0.001);
    EXPECT_EQ(d.GetState(), State::IDLE);
    EXPECT_EQ(journal.back(), "menu.afterShowCallback");
    EXPECT_EQ(d.GetObject().alpha, 1);
    EXPECT_EQ(panel.Transform().localScale.x, 1);

    journal.clear();
    d.Close(true);
    EXPECT_EQ(d.GetState(), State::CLOSE_ANIM_PLAYING);
    // Closing is split in the same way: the before hooks run inside Close, and the object stays
    // active while the clip plays.
    EXPECT_EQ(journal, (Journal{"menu.beforeCloseCallback", "menu.BeforeClose"}));
    engine->RunFor(DialogClips::CLOSE_LENGTH * 0.5);
    EXPECT_TRUE(d.GetDialogActiveSelf());
    EXPECT_LT(d.GetObject().alpha, 1);
    engine->RunFor(DialogClips::CLOSE_LENGTH * 0.5 + 0.001);
    EXPECT_FALSE(d.GetDialogActiveSelf());
    EXPECT_EQ(d.GetState(), State::IDLE);
    EXPECT_EQ(journal.back(), "menu.afterCloseCallback-");
}

TEST_F(UIDialogTest, ShownWithoutItsAnimationTheAnimatorStaysOffAndTheDialogLooksOpen) {
    ProbeDialog& d = MakeDialog("menu", true);
    d.Show(true);
    engine->RunFor(1);
    d.Close(true);
    engine->RunFor(1);
    // This is the starting point that matters: the last clip left the dialog transparent, and a
    // show without animation plays no clip that would bring it back.
    ASSERT_EQ(d.GetObject().alpha, 0) << "a close animation ends faded out";

    journal.clear();
    d.Show(false);
    EXPECT_EQ(d.GetState(), State::IDLE);
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_FALSE(d.anim->IsEnabled());
    EXPECT_FALSE(d.anim->IsPlaying());
    // Show has to restore the open pose itself, both the opacity of the dialog and the scale of
    // its panel.
    EXPECT_EQ(d.GetObject().alpha, 1);
    EXPECT_EQ(d.GetObject().Find("Panel")->Transform().localScale.y, 1);

    d.Close(false);
    EXPECT_FALSE(d.GetDialogActiveSelf());
    EXPECT_EQ(d.GetState(), State::IDLE);
}

TEST_F(UIDialogTest, ClosedWhileOpeningItNeverGetsItsAfterShowHooks) {
    ProbeDialog& d = MakeDialog("menu", true);
    d.Show(true);
    engine->RunFor(DialogClips::OPEN_LENGTH * 0.3);
    d.Close(true);
    engine->RunFor(1);
    // The close takes over the transition, so the abandoned opening leaves no AfterShow entry,
    // even after a full second in which its clip could have ended.
    EXPECT_EQ(journal, (Journal{"menu.beforeShowCallback", "menu.BeforeShow", "menu.beforeCloseCallback",
                                "menu.BeforeClose", "menu.AfterClose-", "menu.afterCloseCallback-"}));
    EXPECT_FALSE(d.GetDialogActiveSelf());
    EXPECT_EQ(d.GetState(), State::IDLE);
}

TEST_F(UIDialogTest, ShownAgainWhileClosingItNeverGetsItsAfterCloseHooksAndEndsOpen) {
    ProbeDialog& d = MakeDialog("menu", true);
    d.Show(false);
    journal.clear();
    d.Close(true);
    // Halfway through the clip the close hooks before the end have run but the dialog is still
    // active, so the new show has a pending close to cancel.
    engine->RunFor(DialogClips::CLOSE_LENGTH * 0.5);
    d.Show(true);
    engine->RunFor(1);
    EXPECT_EQ(journal, (Journal{"menu.beforeCloseCallback", "menu.BeforeClose", "menu.beforeShowCallback",
                                "menu.BeforeShow", "menu.AfterShow", "menu.afterShowCallback"}));
    EXPECT_TRUE(d.GetDialogActiveSelf());
    EXPECT_EQ(d.GetObject().alpha, 1);

    // Shown again while shown: the whole show sequence runs again.
    journal.clear();
    d.Show(false);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(UIDialogTest, HooksMayShowAndCloseDialogsAndTheirTransitionWins) {
    ProbeDialog& first = MakeDialog("first", false);
    ProbeDialog& second = MakeDialog("second", false);
    // An after-close callback that opens the next dialog finds the first already gone.
    first.afterCloseCallback = [&] {
        // Assigning the callback replaced the one that writes the journal, so the note is made
        // here to keep the entry.
        first.Note("afterCloseCallback");
        second.Show(false);
    };
    first.Show(false);
    journal.clear();
    first.Close(false);
    // The show of second runs completely inside first.Close, and the "-" on first's last entries
    // shows that it was already inactive by then.
    EXPECT_EQ(journal, (Journal{"first.beforeCloseCallback", "first.BeforeClose", "first.AfterClose-",
                                "first.afterCloseCallback-", "second.beforeShowCallback", "second.BeforeShow",
                                "second.AfterShow", "second.afterShowCallback"}));

    // A before-show hook that closes its own dialog: the close wins and the show stops there.
    journal.clear();
    // The close runs nested inside the show. When control returns, the outer show must notice that
    // its transition was replaced and stop, otherwise it would add the AfterShow entries to a
    // closed dialog.
    second.onBeforeShow = [&] { second.Close(false); };
    second.Show(false);
    EXPECT_FALSE(second.GetDialogActiveSelf());
    EXPECT_EQ(second.GetState(), State::IDLE);
    EXPECT_EQ(journal, (Journal{"second.beforeShowCallback", "second.BeforeShow", "second.beforeCloseCallback",
                                "second.BeforeClose", "second.AfterClose-", "second.afterCloseCallback-"}));

    // An after-show hook that closes it with animation: the dialog ends closed after the clip.
    second.onBeforeShow = nullptr;
    ProbeDialog& third = MakeDialog("third", true);
    // This fires when the opening clip has ended and starts the closing clip from there. The show
    // that called the hook must not overwrite the new closing state as it finishes.
    third.onAfterShow = [&] { third.Close(true); };
    third.Show(true);
    engine->RunFor(1);
    EXPECT_FALSE(third.GetDialogActiveSelf());
    EXPECT_EQ(third.GetState(), State::IDLE);
}

TEST_F(UIDialogTest, ClosingAHiddenAnimatedDialogRunsTheCloseHooksAndEndsAtOnce) {
    ProbeDialog& d = MakeDialog("menu", true);
    d.Close(true);
    // The "-" on the first two entries shows that a hidden dialog is not activated just to be
    // closed. With no clip to wait for, the sequence ends inside Close and no frame is stepped.
    EXPECT_EQ(journal, (Journal{"menu.beforeCloseCallback-", "menu.BeforeClose-", "menu.AfterClose-",
                                "menu.afterCloseCallback-"}));
    EXPECT_EQ(d.GetState(), State::IDLE);
}

TEST_F(UIDialogTest, PlayAnimNeitherEnablesTheAnimatorNorTouchesTheState) {
    ProbeDialog& d = MakeDialog("menu", true);
    d.Show(false);
    // Show(false) left the animator off, so the checks below can tell that PlayAnim selects a
    // state without switching it on.
    d.PlayAnim("Close");
    EXPECT_EQ(d.anim->CurrentState(), "Close");
    EXPECT_FALSE(d.anim->IsEnabled());
    EXPECT_EQ(d.GetState(), State::IDLE);
    d.ChangeReadyState(State::IDLE, true);  // the same state: nothing happens
    // The four entries come from the show; neither PlayAnim nor the repeated state added to them.
    EXPECT_EQ(journal.size(), 4u);
}

// --- Create ---

class Menu : public UIDialog {};
// A second dialog type, so that Create can be asked for a component its template does not hold.
class Tip : public UIFloatDialog {};

// Builds the object for the registered templates. Without withMenu it carries no dialog component,
// which gives Create an instance it cannot use.
engine::Object& PlainTemplate(engine::Scene& scene, engine::Object* parent, bool withMenu) {
    // Stretched, but moved, scaled and grown as a template may leave it.
    engine::Object& o = scene.CreateObject("made", parent);
    o.Transform().Stretch();
    o.Transform().anchoredPosition = {30, 40};
    o.Transform().localScale = {2, 2};
    o.Transform().sizeDelta = {100, 100};
    if (withMenu) o.AddComponent<Menu>();
    return o;
}

TEST_F(UIDialogTest, CreateMakesADialogFromItsTemplateFillingTheParentAndHidden) {
    engine->GetTemplates().Register("Prefabs/Menu",
                                    [](engine::Scene& s, engine::Object* p) -> engine::Object& { return PlainTemplate(s, p, true); });
    engine->GetTemplates().Register("Prefabs/OtherMenu",
                                    [](engine::Scene& s, engine::Object* p) -> engine::Object& { return PlainTemplate(s, p, true); });
    engine->GetTemplates().Register("Prefabs/Tip",
                                    [](engine::Scene& s, engine::Object* p) -> engine::Object& { return PlainTemplate(s, p, false); });

    Menu* menu = UIDialog::Create<Menu>(canvas, "");
    ASSERT_NE(menu, nullptr) << "an empty name takes the type's name";
    engine::Object& o = menu->GetObject();
    EXPECT_EQ(o.Parent(), canvas);
    // The template's sizeDelta of 100 x 100 would make a stretched object larger than its parent,
    // so equal sizes show that Create cleared it. The offset and the scale of 2 are checked next.
    EXPECT_EQ(o.Transform().Size(), canvas->Transform().Size());
    EXPECT_EQ(o.Transform().LocalPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(o.Transform().localScale, (engine::Vec2{1, 1}));
    EXPECT_FALSE(menu->GetDialogActiveSelf());
    EXPECT_EQ(menu->GetState(), State::IDLE);

    EXPECT_NE(UIDialog::Create<Menu>(canvas, "OtherMenu"), nullptr);
    EXPECT_EQ(UIDialog::Create<Menu>(canvas, "Missing"), nullptr);
    // Counted before the failing call, so that an instance left behind would raise the number.
    const std::size_t before = engine->GetScene().ObjectCount();
    EXPECT_EQ(UIDialog::Create<Tip>(canvas), nullptr) << "the template holds no Tip";
    engine->StepFrames(1);
    EXPECT_EQ(engine->GetScene().ObjectCount(), before) << "the useless instance is gone";
    // One line for the missing template and one for the template without the wanted component.
    EXPECT_EQ(FrameworkLines().size(), 2u);
}

// --- the game's dialog base ---

class GameDialog : public brimlow::UIMyDialog {};

TEST_F(UIDialogTest, TheGamesDialogsSlideInAsTheyOpenAndOutOnceClosed) {
    brimlow::SettingManager::Instance()->Init();
    brimlow::SoundManager::Instance()->Init();
    // Casting to a reference throws if the engine's player is of another type, so the test cannot
    // go on with a null recorder.
    auto& sounds = dynamic_cast<engine::RecordingSoundPlayer&>(engine->GetSound());
    engine::Object& o = engine->GetScene().CreateObject("options", canvas);
    GameDialog& d = o.AddComponent<GameDialog>();
    DialogClips::Attach(d);
    d.Show(true);
    // The slide-in sound is requested inside Show, before the opening clip has advanced by a
    // frame.
    EXPECT_EQ(sounds.Played(), std::vector<std::string>{"Sound/main_menu_slide_in-wav.wav"});
    d.Close(true);
    EXPECT_EQ(sounds.Played().size(), 1u) << "the slide-out waits for the end of the close";
    engine->RunFor(1);
    EXPECT_EQ(sounds.Played().back(), "Sound/main_menu_slide_out-wav.wav");

    // With sound switched off, a complete show and close must leave the count at the two sounds
    // already played.
    brimlow::SettingManager::Instance()->SetSound(false);
    d.Show(false);
    d.Close(false);
    EXPECT_EQ(sounds.Played().size(), 2u);
}

}  // namespace
}  // namespace Velquor
