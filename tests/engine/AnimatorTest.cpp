// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

// A flip-like clip: the child "Front" turns on half way, the scale dips to 0 and back.
AnimationClip FlipClip() {
    AnimationClip clip;
    clip.name = "flip";
    clip.length = 0.5f;
    // An empty path means the animated object itself, and another path names a child. Each key is
    // a time in seconds and a value; for Active, 0 is off and 1 is on.
    clip.tracks = {{"", TrackProperty::ScaleX, {{0, 1}, {0.25f, 0}, {0.5f, 1}}},
                   {"Front", TrackProperty::Active, {{0, 0}, {0.25f, 1}}},
                   {"Front", TrackProperty::Alpha, {{0, 0}, {0.5f, 1}}}};
    // The events are listed out of time order on purpose. They still have to fire by time, with
    // "half" before "end".
    clip.events = {{0.5f, "end"}, {0.25f, "half"}};
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Members are initialised in this order, and each of the later ones uses those above it: the
    // objects need the engine, and the animator needs the card. The list comes before the engine
    // so that it outlives the handler that writes to it.
    std::vector<std::string> events;
    Engine engine;
    Object& card = engine.GetScene().CreateObject("card");
    Object& front = engine.GetScene().CreateObject("Front", &card);
    Animator& animator = [this]() -> Animator& {
        Animator& a = card.AddComponent<Animator>();
        a.AddClip(FlipClip());
        a.onEvent = [this](std::string_view name) { events.emplace_back(name); };
        return a;
    }();
};

TEST_F(AnimatorTest, PlaysTracksAndFiresEventsOnce) {
    ASSERT_TRUE(animator.Play("flip"));
    EXPECT_EQ(animator.CurrentState(), "flip");
    engine.RunFor(0.125);
    // 0.125 s is halfway between the keys at 0 and 0.25, so the scale is halfway from 1 to 0. Of
    // the full 0.5 s it is a quarter, hence the normalized time of 0.25.
    EXPECT_NEAR(card.Transform().localScale.x, 0.5f, 1e-3f);
    EXPECT_FALSE(front.IsActiveSelf());
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-3f);
    engine.RunFor(0.125);
    EXPECT_TRUE(front.IsActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"half"}));
    // This runs far past the end of the clip. The time stops at 1, the last key values are held
    // exactly, and no event fires twice.
    engine.RunFor(1);
    EXPECT_EQ(events, (std::vector<std::string>{"half", "end"}));
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(card.Transform().localScale.x, 1);
    EXPECT_EQ(front.alpha, 1);

    // Played again after it ended, it starts over; while it plays, Play does not restart it.
    animator.Play("flip");
    engine.RunFor(0.3);
    animator.Play("flip");
    // 0.3 + 0.2 reaches the end at 0.5 s. Had the second Play restarted the clip, it would stand
    // at 0.2 s and "end" would be missing.
    engine.RunFor(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"half", "end", "half", "end"}));
}

TEST_F(AnimatorTest, RewindRestartsAndDisabledHoldsThePose) {
    animator.Play("flip");
    engine.RunFor(0.3);
    animator.Rewind();
    // No frame has run since Rewind, so it must apply the pose at time 0 itself.
    EXPECT_EQ(card.Transform().localScale.x, 1);
    animator.SetEnabled(false);
    engine.RunFor(1);
    EXPECT_EQ(animator.NormalizedTime(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"half"}));
    animator.SetEnabled(true);
    engine.RunFor(0.5);
    // The clip runs in full after the rewind, so "half" fires a second time.
    EXPECT_EQ(events, (std::vector<std::string>{"half", "half", "end"}));
}

TEST_F(AnimatorTest, LoopingClipsWrapAndFireEveryRound) {
    AnimationClip spin{
        "spin", 1, true, {{"", TrackProperty::Rotation, {{0, 0}, {1, 360}}}}, {{0, "start"}, {1, "lap"}}};
    animator.AddClip(spin);
    animator.Play("spin");
    // Two and a half rounds of a 1 s clip: the normalized time keeps counting to 2.5, while the
    // rotation shows only the current round, 0.5 * 360 = 180. At each wrap the event at the end
    // fires before the one at the start of the next round.
    engine.RunFor(2.5);
    EXPECT_NEAR(animator.NormalizedTime(), 2.5f, 1e-3f);
    EXPECT_NEAR(card.Transform().localRotation, 180, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "lap", "start", "lap", "start"}));
    EXPECT_TRUE(animator.IsPlaying());
}

TEST_F(AnimatorTest, AnEventHandlerMaySwitchClips) {
    AnimationClip idle{"idle", 1, false, {{"", TrackProperty::ScaleY, {{0, 3}}}}, {{0, "idle"}}};
    animator.AddClip(idle);
    animator.onEvent = [this](std::string_view name) {
        events.emplace_back(name);
        // Play is called while the animator is still advancing "flip". The rest of that clip must
        // be dropped, so "end" does not fire, and the event at time 0 of "idle" does.
        if (name == "half") animator.Play("idle");
    };
    animator.Play("flip");
    engine.RunFor(0.5);
    EXPECT_EQ(animator.CurrentState(), "idle");
    EXPECT_EQ(events, (std::vector<std::string>{"half", "idle"}));
    EXPECT_EQ(card.Transform().localScale.y, 3);

    Log::SetEnabled(false);
    // A name without a clip makes Play return false and leaves the current clip alone. Logging is
    // off only around this call.
    EXPECT_FALSE(animator.Play("missing"));
    Log::SetEnabled(true);
    EXPECT_EQ(animator.CurrentState(), "idle");
}

TEST_F(AnimatorTest, ADestroyedAnimatorIsNotAdvanced) {
    animator.Play("flip");
    engine.GetScene().Destroy(card);
    engine.RunFor(1);  // ASan would catch an advance of the freed animator
    // Front is a child of the destroyed card and goes with it, which brings the count to 0.
    EXPECT_EQ(engine.GetScene().ObjectCount(), 0u);
}

TEST_F(AnimatorTest, AnEventHandlerMayReplaceItselfAndAddClips) {
    std::string mark(64, '!');  // a capture too big to live inside the std::function
    // The handler replaces onEvent while it is running and reads mark afterwards. The animator
    // therefore has to keep the running function alive until it returns, or the captured string
    // would already be destroyed.
    animator.onEvent = [this, mark](std::string_view name) {
        animator.onEvent = [this](std::string_view n) { events.emplace_back(n); };
        // Adding clips can move stored clips in memory, so the animator must not rely on an old
        // reference to the one it is playing.
        for (int i = 0; i < 16; ++i) animator.AddClip({"extra" + std::to_string(i), 1, false, {}, {}});
        events.push_back(std::string(name) + mark.substr(0, 1));
    };
    animator.Play("flip");
    engine.RunFor(1);
    // The first handler adds the mark and the one that replaced it does not, so the list shows
    // that the swap took effect between the two events.
    EXPECT_EQ(events, (std::vector<std::string>{"half!", "end"}));

    // The same inside a looping clip, which goes on reading its clip after the events.
    AnimationClip loop{
        "loop", 0.1f, true, {{"", TrackProperty::Rotation, {{0, 0}, {0.1f, 90}}}}, {{0.1f, "lap"}}};
    animator.AddClip(loop);
    events.clear();
    int laps = 0;
    animator.onEvent = [this, mark, &laps](std::string_view name) {
        if (++laps == 1)
            for (int i = 0; i < 64; ++i) animator.AddClip({"more" + std::to_string(i), 1, false, {}, {}});
        events.push_back(std::string(name) + mark.substr(0, 1));
    };
    animator.Play("loop");
    // 0.25 s is two and a half rounds of 0.1 s: two laps, then half of the 90 degree turn. The
    // clips are added in the first lap, so the second one runs after the clip list has grown.
    engine.RunFor(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"lap!", "lap!"}));
    EXPECT_NEAR(card.Transform().localRotation, 45, 0.5f);
}

}  // namespace
