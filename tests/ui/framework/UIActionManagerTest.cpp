// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Animator.h"
#include "engine/Clock.h"
#include "ui/framework/UIActionManager.h"
#include "ui/framework/UIStatusController.h"
#include "ui/framework/Utils.h"

namespace Velquor {
namespace {

using Type = UIAction::ActionType;
using State = UIActionManager::ReadyState;
using Journal = std::vector<std::string>;
using test::ProbeDialog;

// Drives the shared action queue in virtual time: a test appends steps, calls RunQueue, advances
// the engine frame by frame and reads the result from the dialogs, the journal and the log.
// RunQueue starts the first step inside the call; later steps are started by the manager's poll as
// frames pass, so a step that is over at once still occupies the queue until then. The tests share
// the manager fetched in SetUp and a counter raised by its completion callback.
class UIActionManagerTest : public test::UiTest {
protected:
    // The base set-up comes first because it builds the engine and canvas. The callback registered
    // here is used up by the first run that completes, so a test that wants a second run counted
    // has to register again.
    void SetUp() override {
        UiTest::SetUp();
        manager = UIActionManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->OnQueueComplete([this] { ++completions; });
    }

    // A status controller with `count` statuses.
    UIStatusController& Statuses(int count) {
        // The statuses are empty entries, so setting one switches no objects and just the index
        // matters: a count of 3 accepts 0 to 2.
        auto& st = engine->GetScene().CreateObject("statuses", canvas).AddComponent<UIStatusController>();
        st.statusConfigs.resize(static_cast<std::size_t>(count));
        return st;
    }

    UIActionManager* manager = nullptr;
    int completions = 0;
};

TEST(UtilsTest, DebugLinesNameTheirType) {
    EXPECT_EQ(Utils::DebugLine(EventDefine::DebugType::DATA_ERROR, "dialog cannot be null"),
              "[Velquor] [debug:DATA_ERROR] dialog cannot be null");
    // Braces in the message come out as written; the text is not taken as a format string.
    EXPECT_EQ(Utils::DebugLine(EventDefine::DebugType::STAT_INFO, "{0}"), "[Velquor] [debug:STAT_INFO] {0}");
    EXPECT_EQ(EventDefine::Name(EventDefine::DebugType::DATA_ACCESS), "DATA_ACCESS");
}

TEST_F(UIActionManagerTest, StepsRunOneAfterAnotherEachHoldingTheQueueUntilTheNextPoll) {
    ProbeDialog& a = MakeDialog("a", false);
    ProbeDialog& b = MakeDialog("b", true);
    manager->AppendQueue(&a, Type::DIALOG_OPEN, false).AppendQueue(&b, Type::DIALOG_OPEN, true);
    manager->AppendQueue(Type::WAIT_FOR_SECONDS, 0.5f).AppendQueue(&a, Type::DIALOG_CLOSE, false);
    EXPECT_FALSE(manager->IsQueueRunning()) << "appending does not start the queue";
    EXPECT_FALSE(a.GetDialogActiveSelf());

    manager->RunQueue();
    EXPECT_TRUE(a.GetDialogActiveSelf()) << "the first step starts at once";
    EXPECT_EQ(manager->GetState(), State::ACTION_PLAYING);
    EXPECT_FALSE(b.GetDialogActiveSelf()) << "a step over at once still holds the queue until the poll";

    // One poll both retires a's finished step and starts b, whose animation then keeps the queue
    // busy for longer than a frame.
    engine->StepFrames(1);
    EXPECT_TRUE(b.GetDialogActiveSelf());
    EXPECT_EQ(b.GetState(), UIDialog::ReadyState::OPEN_ANIM_PLAYING);
    // The extra 0.02 seconds is a little more than one frame (1/60, about 0.017), which leaves
    // room for the poll that sees the clip's end and moves on to the wait.
    engine->RunFor(DialogClips::OPEN_LENGTH + 0.02);
    ASSERT_EQ(b.GetState(), UIDialog::ReadyState::IDLE);
    // Finished steps leave the queue, so its front is the step now playing.
    ASSERT_EQ(manager->Queue().front().action.type, Type::WAIT_FOR_SECONDS) << "the wait plays";

    // The wait began at some frame within the previous run, so its end is approached in two
    // stages: 0.48 seconds falls short of it, then up to five single frames (about 0.083 seconds)
    // find the closing frame without fixing its exact number.
    engine->RunFor(0.48);
    EXPECT_TRUE(a.GetDialogActiveSelf());
    for (int i = 0; i < 5 && a.GetDialogActiveSelf(); ++i) engine->StepFrames(1);
    EXPECT_FALSE(a.GetDialogActiveSelf()) << "half a second later the last step closes a";
    EXPECT_EQ(completions, 0) << "the close step holds the queue for one more poll";
    engine->StepFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(manager->IsQueueRunning());
    EXPECT_TRUE(manager->Queue().empty());
}

TEST_F(UIActionManagerTest, AWaitEndsAtTheFirstPollHalfASecondAfterItStarted) {
    manager->AppendQueue(Type::WAIT_FOR_SECONDS, 0.5f).RunQueue();
    const double start = engine->GetClock().Time();
    int frames = 0;
    // The bound of 100 frames turns a wait that does not end into a failed check instead of a
    // hang.
    while (manager->IsQueueRunning() && frames < 100) {
        engine->StepFrames(1);
        ++frames;
        // The small tolerance absorbs rounding in the clock, so the frame that lands on 0.5 is not
        // counted as early.
        if (engine->GetClock().Time() - start < 0.5 - 1e-9) {
            EXPECT_TRUE(manager->IsQueueRunning());
        }
    }
    EXPECT_EQ(frames, 30) << "60 frames a second";
    EXPECT_EQ(completions, 1);
}

TEST_F(UIActionManagerTest, TheCompletionCallbackIsOneShot) {
    manager->RunQueue();
    EXPECT_EQ(completions, 1) << "an empty queue finishes at once";
    EXPECT_FALSE(manager->IsQueueRunning());
    // The first run used up the callback from SetUp, so this one completes without calling
    // anything.
    manager->RunQueue();
    EXPECT_EQ(completions, 1);

    // A later callback replaces an earlier one; a reset forgets it.
    int other = 0;
    manager->OnQueueComplete([&] { ++completions; });
    manager->OnQueueComplete([&] { ++other; });
    manager->RunQueue();
    EXPECT_EQ(other, 1);
    EXPECT_EQ(completions, 1);
    manager->OnQueueComplete([&] { ++other; });
    manager->ResetQueue();
    manager->RunQueue();
    EXPECT_EQ(other, 1);
}

TEST_F(UIActionManagerTest, StepsAppendedWhileItRunsPlayInTurnAndRunningAgainRestartsNothing) {
    ProbeDialog& a = MakeDialog("a", true);
    ProbeDialog& b = MakeDialog("b", false);
    manager->AppendQueue(&a, Type::DIALOG_OPEN, true).RunQueue();
    // Three frames leave a in the middle of its opening. Clearing the journal then makes a
    // repeated show of a visible as new entries.
    engine->StepFrames(3);
    journal.clear();
    manager->AppendQueue(&b, Type::DIALOG_OPEN, true).RunQueue();
    EXPECT_FALSE(b.GetDialogActiveSelf()) << "b waits for a";
    EXPECT_TRUE(journal.empty()) << "a was not shown again";
    engine->RunFor(1);
    EXPECT_TRUE(b.GetDialogActiveSelf());
    // The order proves the hand-over: a finishes its show before b's first hook. b has no
    // animator, so its four entries come together although its step asks for animation.
    EXPECT_EQ(journal, (Journal{"a.AfterShow", "a.afterShowCallback", "b.beforeShowCallback", "b.BeforeShow",
                                "b.AfterShow", "b.afterShowCallback"}));
    EXPECT_EQ(completions, 1);
}

TEST_F(UIActionManagerTest, ACloseStepEndsWithTheClosingSequenceWithOrWithoutAnimation) {
    ProbeDialog& a = MakeDialog("a", true);
    a.Show(false);
    manager->AppendQueue(&a, Type::DIALOG_CLOSE, true).RunQueue();
    engine->RunFor(DialogClips::CLOSE_LENGTH * 0.5);
    EXPECT_TRUE(manager->IsQueueRunning());
    engine->RunFor(DialogClips::CLOSE_LENGTH * 0.5 + 0.02);
    EXPECT_FALSE(a.GetDialogActiveSelf());
    EXPECT_FALSE(manager->IsQueueRunning());

    a.Show(false);
    manager->AppendQueue(&a, Type::DIALOG_CLOSE, false).RunQueue();
    // Without animation the dialog is gone before RunQueue returns, yet the step still needs the
    // next poll to end.
    EXPECT_FALSE(a.GetDialogActiveSelf());
    engine->StepFrames(1);
    EXPECT_FALSE(manager->IsQueueRunning());
    EXPECT_EQ(completions, 1) << "the first run's callback was used up";
}

TEST_F(UIActionManagerTest, StepsWithoutTargetLogAndPassSoTheQueueGoesOn) {
    ProbeDialog& a = MakeDialog("a", false);
    // The casts pick the overload, since a bare nullptr would not say which kind of target is
    // meant.
    manager->AppendQueue(static_cast<UIDialog*>(nullptr), Type::DIALOG_OPEN, true)
        .AppendQueue(static_cast<engine::Animator*>(nullptr), Type::ANIMATOR_PLAY, "Open")
        .AppendQueue(static_cast<engine::Animator*>(nullptr), Type::ANIMATOR_STOP, "")
        .AppendQueue(static_cast<UIStatusController*>(nullptr), Type::STATUS_CHANGE, 1)
        .AppendQueue(&a, Type::DIALOG_OPEN, false)
        .RunQueue();
    // Six frames are enough for five steps even when each takes a poll of its own.
    engine->StepFrames(6);
    EXPECT_TRUE(a.GetDialogActiveSelf());
    EXPECT_FALSE(manager->IsQueueRunning());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(FrameworkLines(), (Journal{"[Velquor] [debug:DATA_ERROR] dialog cannot be null",
                                         "[Velquor] [debug:DATA_ERROR] animator cannot be null",
                                         "[Velquor] [debug:DATA_ERROR] animator cannot be null",
                                         "[Velquor] [debug:DATA_ERROR] stController cannot be null"}));
}

TEST_F(UIActionManagerTest, ATargetDestroyedWhileItsStepWaitsPassesTheStep) {
    ProbeDialog& a = MakeDialog("a", true);
    ProbeDialog& b = MakeDialog("b", false);
    manager->AppendQueue(&a, Type::DIALOG_OPEN, true).AppendQueue(&a, Type::DIALOG_CLOSE, true);
    manager->AppendQueue(&b, Type::DIALOG_OPEN, false).RunQueue();
    engine->StepFrames(2);
    // a is destroyed during its opening while a second step for it still waits, so both steps have
    // to pass before b can open. The reference a must not be used from here on.
    engine->GetScene().Destroy(a.GetObject());
    engine->StepFrames(4);
    EXPECT_TRUE(b.GetDialogActiveSelf());
    EXPECT_EQ(completions, 1);
}

TEST_F(UIActionManagerTest, AStatusStepEndsOnceTheStatusIsSetAndPassesAStatusTheControllerLacks) {
    UIStatusController& st = Statuses(3);
    manager->AppendQueue(&st, Type::STATUS_CHANGE, 2).RunQueue();
    EXPECT_EQ(st.currentStatus, 2);
    engine->StepFrames(1);
    EXPECT_EQ(completions, 1);

    manager->OnQueueComplete([this] { ++completions; });
    // 3 is the first index past the end and -1 lies below the start; both leave status 2 in place
    // and log one line each.
    for (int outside : {3, -1}) manager->AppendQueue(&st, Type::STATUS_CHANGE, outside);
    manager->RunQueue();
    engine->StepFrames(3);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(st.currentStatus, 2);
    EXPECT_EQ(FrameworkLines().size(), 2u);
}

TEST_F(UIActionManagerTest, AnAnimatorStepWaitsForItsStateAndAStopDisablesTheAnimator) {
    engine::Object& o = engine->GetScene().CreateObject("glow", canvas);
    auto& animator = o.AddComponent<engine::Animator>();
    animator.AddClip({"Pulse", 0.5f, false, {{"", engine::TrackProperty::Alpha, {{0, 0}, {0.5f, 1}}}}, {}});
    // Switched off beforehand so that the later check shows the play step enabling it.
    animator.SetEnabled(false);
    manager->AppendQueue(&animator, Type::ANIMATOR_PLAY, "Pulse").AppendQueue(&animator, Type::ANIMATOR_STOP, "");
    manager->RunQueue();
    EXPECT_TRUE(animator.IsEnabled());
    // 0.4 seconds is inside the 0.5 second clip; the further 0.2 passes its end and lets the stop
    // step start.
    engine->RunFor(0.4);
    EXPECT_TRUE(manager->IsQueueRunning());
    engine->RunFor(0.2);
    EXPECT_FALSE(animator.IsEnabled()) << "stopped once the state played through";
    engine->StepFrames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(UIActionManagerTest, AppendsOfOtherKindsAndRemovalsChangeOnlyWhatTheySay) {
    manager->AppendQueue(Type::DIALOG_OPEN, 1.0f);
    EXPECT_TRUE(manager->Queue().empty()) << "only a wait takes a duration";

    // Removing the step that plays lets it play on and skips nothing after it.
    ProbeDialog& a = MakeDialog("a", true);
    ProbeDialog& b = MakeDialog("b", false);
    UIAction open;
    open.SetActionObject(&a, Type::DIALOG_OPEN);
    manager->AppendQueue(open, true).AppendQueue(&b, Type::DIALOG_OPEN, false).RunQueue();
    manager->RemoveQueue(open);
    // The playing step has left the queue at once, so b's step alone remains while a goes on
    // opening.
    ASSERT_EQ(manager->Queue().size(), 1u);
    engine->RunFor(1);
    EXPECT_TRUE(a.GetDialogActiveSelf());
    EXPECT_TRUE(b.GetDialogActiveSelf());
    EXPECT_EQ(completions, 1);

    // Removing a waiting step takes the first equal one only.
    UIAction wait;
    wait.SetActionObject(Type::WAIT_FOR_SECONDS, 0.25f);
    // The duration is carried as text, without padding zeros: 0.25f becomes "0.25" and 1.0f
    // becomes "1".
    EXPECT_EQ(wait.arg, "0.25");
    manager->AppendQueue(wait, true).AppendQueue(wait, true).AppendQueue(Type::WAIT_FOR_SECONDS, 1.0f);
    manager->RemoveQueue(wait);
    // Three waits less one leaves 0.25 and 1; removing both equal steps would leave a single one.
    ASSERT_EQ(manager->Queue().size(), 2u);
    EXPECT_EQ(manager->Queue().back().action.arg, "1");
}

TEST_F(UIActionManagerTest, ACompletionCallbackMayQueueAndRunTheNextSteps) {
    ProbeDialog& a = MakeDialog("a", false);
    // This replaces the callback from SetUp and starts a new run from inside the completion of the
    // old one, so the manager must have finished its own bookkeeping before it calls out.
    manager->OnQueueComplete([&] { manager->AppendQueue(&a, Type::DIALOG_OPEN, false).RunQueue(); });
    manager->AppendQueue(Type::WAIT_FOR_SECONDS, 0.1f).RunQueue();
    engine->RunFor(0.2);
    EXPECT_TRUE(a.GetDialogActiveSelf());
    engine->StepFrames(1);
    EXPECT_FALSE(manager->IsQueueRunning());
}

TEST_F(UIActionManagerTest, ADialogHookThatResetsTheQueueEndsItCleanly) {
    ProbeDialog& a = MakeDialog("a", false);
    ProbeDialog& b = MakeDialog("b", false);
    // a has no animator, so this hook fires inside RunQueue while the manager is still starting
    // a's step. After the reset it must not carry on to b or report completion.
    a.onAfterShow = [&] { manager->ResetQueue(); };
    manager->AppendQueue(&a, Type::DIALOG_OPEN, false).AppendQueue(&b, Type::DIALOG_OPEN, false).RunQueue();
    EXPECT_FALSE(manager->IsQueueRunning());
    engine->StepFrames(3);
    EXPECT_FALSE(b.GetDialogActiveSelf());
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace Velquor
