// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace {

using namespace engine;

// Checks the tween service by starting animations on scene objects, running the engine for exact
// stretches of virtual time and comparing the objects' transforms, the callbacks fired and the
// number of live tweens. It covers easing curves, single tweens, sequences that play their members
// on one timeline, and the ways a tween can end: by finishing, by being killed with or without
// completion, or with its object. Callbacks that start, kill or throw are run from inside the
// update to show that the service keeps working.
class TweenTest : public ::testing::Test {
protected:
    Engine engine;  // frames of 1/60 s
    Tweens& tweens = engine.GetTweens();
    Object& object = engine.GetScene().CreateObject("o");
    RectTransform& t = object.Transform();
};

TEST(EaseTest, EndsAreFixedAndShapesDiffer) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack,
                   Ease::OutBack, Ease::InOutBack, Ease::OutBounce, Ease::OutElastic}) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5f) << static_cast<int>(e);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5f) << static_cast<int>(e);
    }
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    // The last two cases lie outside 0 to 1 and must be held to the nearest end.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {{Ease::Linear, 0.25f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f}, {Ease::InQuad, 0.5f, 0.25f},
                 {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::OutQuad, 2.f, 1.f},    {Ease::OutQuad, -1.f, 0.f}};
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f) << "overshoots";
}

TEST_F(TweenTest, EachKindReachesItsTargetAndCompletesOnce) {
    struct Case {
        const char* name;
        std::function<Tween&(Tweens&, Object&)> start;
        // Compares exactly on purpose: the last step must land on the target itself, not merely
        // close to it.
        std::function<bool(const Object&)> atTarget;
    } cases[] = {
        {"MoveAnchored",
         [](Tweens& s, Object& o) -> Tween& {
             return s.MoveAnchored(o, {30, -60}, 0.3f);
         },
         [](const Object& o) {
             return o.Transform().anchoredPosition == Vec2{30, -60};
         }},
        {"Rotate", [](Tweens& s, Object& o) -> Tween& { return s.Rotate(o, 180, 0.3f); },
         [](const Object& o) { return o.Transform().localRotation == 180; }},
        {"Scale",
         [](Tweens& s, Object& o) -> Tween& {
             return s.Scale(o, {0, 2}, 0.3f);
         },
         [](const Object& o) {
             return o.Transform().localScale == Vec2{0, 2};
         }},
        {"Size",
         [](Tweens& s, Object& o) -> Tween& {
             return s.Size(o, {10, 20}, 0.3f);
         },
         [](const Object& o) {
             return o.Transform().sizeDelta == Vec2{10, 20};
         }},
        {"Jump",
         [](Tweens& s, Object& o) -> Tween& {
             return s.Jump(o, {100, 0}, 50, 2, 0.3f);
         },
         [](const Object& o) {
             return o.Transform().anchoredPosition == Vec2{100, 0};
         }},
        {"Fade", [](Tweens& s, Object& o) -> Tween& { return s.Fade(o, 0, 0.3f); },
         [](const Object& o) { return o.alpha == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& o = engine.GetScene().CreateObject(c.name);
        int completed = 0;
        Tween& tween = c.start(tweens, o).OnComplete([&] { ++completed; });
        EXPECT_TRUE(tween.IsPlaying());
        // 15 of the 18 frames that 0.3 seconds take; the next call runs the remaining three.
        engine.RunFor(0.25);
        EXPECT_FALSE(c.atTarget(o));
        engine.RunFor(0.05);
        EXPECT_TRUE(c.atTarget(o));
        EXPECT_EQ(completed, 1);
        // Runs well past the end to catch a completion that fires again.
        engine.RunFor(0.5);
        EXPECT_EQ(completed, 1);
    }
    // Finished tweens leave the service by themselves.
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadFromWhereTheObjectIsWhenItStarts) {
    t.anchoredPosition = {0, 0};
    tweens.MoveAnchored(object, {100, 0}, 1).SetDelay(0.5f);
    engine.RunFor(0.25);
    t.anchoredPosition = {20, 0};  // moved during the delay: the tween starts from here
    // The first quarter second uses up the delay, and the other half second is half of the move.
    // OutQuad gives 0.75 there, so x is 20 + 80 * 0.75 = 80.
    engine.RunFor(0.25 + 0.5);
    EXPECT_NEAR(t.anchoredPosition.x, 20 + 80 * 0.75f, 1e-3f);

    // The earlier move is only half played at this point, but the newer one decides where the
    // object ends up.
    tweens.LocalMove(object, {10, 10}, 0.1f).SetEase(Ease::Linear);
    engine.RunFor(0.1);
    EXPECT_NEAR(t.LocalPosition().x, 10, 1e-4f);
}

TEST_F(TweenTest, JumpRisesByItsPowerBetweenHops) {
    // One hop of height 40 over one second. Linear easing puts the half-way time at the top of the
    // arc, at x = 50.
    tweens.Jump(object, {100, 0}, 40, 1, 1).SetEase(Ease::Linear);
    engine.RunFor(0.5);
    EXPECT_NEAR(t.anchoredPosition.x, 50, 1e-3f);
    EXPECT_NEAR(t.anchoredPosition.y, 40, 1e-3f);
}

TEST_F(TweenTest, SequencePlaysItsTimelineInOrder) {
    std::vector<std::string> events;
    Object& other = engine.GetScene().CreateObject("other");
    Sequence& s = tweens.NewSequence();
    // The joined scale starts together with the move and ends first, at 0.25 seconds. The interval
    // then runs from 0.5 to 1, where the callback fires and the rotation begins; it ends at 1.5
    // together with the sequence.
    s.Append(tweens.MoveAnchored(object, {10, 0}, 0.5f).OnComplete([&] { events.push_back("move"); }))
        .Join(tweens.Scale(other, {2, 2}, 0.25f).OnComplete([&] { events.push_back("scale"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(tweens.Rotate(object, 90, 0.5f))
        .OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    EXPECT_EQ(tweens.Count(), 1u) << "members play as part of the sequence";
    engine.RunFor(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"scale", "move"}));
    EXPECT_EQ(other.Transform().localScale, (Vec2{2, 2}));
    engine.RunFor(0.5);
    EXPECT_EQ(events.back(), "callback");
    // The rotation's start is only just reached, so nothing has turned yet.
    EXPECT_EQ(t.localRotation, 0);
    engine.RunFor(0.5);
    EXPECT_EQ(t.localRotation, 90);
    EXPECT_EQ(events, (std::vector<std::string>{"scale", "move", "callback", "done"}));
}

TEST_F(TweenTest, KillStopsOrFinishes) {
    int completed = 0;
    Tween& a = tweens.MoveAnchored(object, {100, 0}, 1).OnComplete([&] { ++completed; });
    engine.RunFor(0.5);
    float x = t.anchoredPosition.x;
    // Without the argument, Kill leaves the object where it is and does not fire the completion
    // callback.
    a.Kill();
    EXPECT_FALSE(a.IsPlaying());
    engine.RunFor(1);
    EXPECT_EQ(t.anchoredPosition.x, x);
    EXPECT_EQ(completed, 0);

    // A killed-and-completed sequence runs every remaining callback once.
    std::vector<int> calls;
    Sequence& s = tweens.NewSequence();
    s.AppendCallback([&] { calls.push_back(1); })
        .Append(tweens.MoveAnchored(object, {-5, 0}, 1))
        .AppendCallback([&] { calls.push_back(2); })
        .OnComplete([&] { calls.push_back(3); });
    // The id is kept because the sequence is gone one frame after it is killed, when the reference
    // may no longer be used; looking up the id then gives null.
    std::uint64_t id = s.Id();
    // This frame fires the first callback and begins the move. Kill(true) below must run only what
    // is left: the jump to -5, the second callback and the completion.
    engine.StepFrames(1);
    EXPECT_EQ(tweens.Find(id), &s);
    s.Kill(true);
    EXPECT_EQ(t.anchoredPosition, (Vec2{-5, 0}));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    engine.StepFrames(1);
    EXPECT_EQ(tweens.Find(id), nullptr);
}

TEST_F(TweenTest, TweensDieWithTheirObject) {
    Object& doomed = engine.GetScene().CreateObject("doomed");
    bool completed = false;
    tweens.MoveAnchored(doomed, {1, 1}, 1).OnComplete([&] { completed = true; });
    // A sequence touching both objects keeps moving the survivor.
    Sequence& s = tweens.NewSequence();
    s.Append(tweens.Scale(doomed, {3, 3}, 1)).Join(tweens.Scale(object, {3, 3}, 1));
    engine.StepFrames(1);
    engine.GetScene().Destroy(doomed);
    // Twice the tweens' length, so the survivor's part has time to finish after the other object
    // is gone.
    engine.RunFor(2);  // ASan would catch a write to the freed object
    EXPECT_FALSE(completed);
    EXPECT_EQ(t.localScale, (Vec2{3, 3}));

    Tween& k = tweens.Rotate(object, 45, 1);
    // With true, the tweens on this object are finished rather than dropped, so the rotation
    // reaches 45 at once without a frame being run.
    tweens.KillAll(object, true);
    EXPECT_EQ(t.localRotation, 45);
    EXPECT_FALSE(k.IsPlaying());
}

TEST_F(TweenTest, KillingALoopWithCompletionEndsTheRoundsThereAre) {
    // A pulse that starts itself again when it completes.
    int rounds = 0;
    std::function<void()> pulse = [&] {
        if (++rounds > 100) return;  // bounds the test if every restart were completed too
        // Odd rounds grow to 2 and even rounds shrink back to 1. The completion callback starts
        // the next round, so the service gets a new tween while it is still killing the old one.
        tweens.Scale(object, {rounds % 2 ? 2.f : 1.f, 1}, 0.5f).OnComplete(pulse);
    };
    pulse();
    engine.RunFor(0.25);
    tweens.KillAll(object, true);
    EXPECT_EQ(rounds, 2) << "the killed round completed and started one more";
    // Round one was forced to its end value of 2. Round two has been started but has had no frame
    // yet, so it has not moved the scale.
    EXPECT_EQ(t.localScale.x, 2);
    EXPECT_EQ(tweens.Count(), 1u);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    Tween* second = nullptr;
    tweens.MoveAnchored(object, {1, 0}, 0.1f).OnComplete([&] {
        // Both new tweens are added while the service is updating the one that has just ended. The
        // second move later kills everything from its own callback, which also removes the
        // one-second value tween long before its end.
        second = &tweens.MoveAnchored(object, {2, 0}, 0.1f).OnComplete([&] { tweens.KillAll(); });
        tweens.Value(0, 1, 1, [](float) {});
    });
    engine.RunFor(0.1);
    ASSERT_NE(second, nullptr);
    // The first move has ended and is no longer counted; its two successors are.
    EXPECT_EQ(tweens.Count(), 2u);
    engine.RunFor(0.2);
    EXPECT_EQ(t.anchoredPosition.x, 2);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, ACallbackThatThrowsLeavesTheServiceWorking) {
    tweens.MoveAnchored(object, {1, 0}, 0.05f).OnComplete([] {
        throw std::runtime_error("callback failed");
    });
    // The token follows the lifetime of the setter lambda. Once the local pointer is reset, only
    // the lambda's copy keeps it alive, so the weak pointer expires when the tween's callback is
    // destroyed.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    tweens.Value(0, 1, 0.1f, [token](float) {});
    token.reset();
    // The move lasts three frames, and in the third its exception comes out through RunFor. The
    // value tween needs six, so it is still unfinished and must complete in the later call.
    EXPECT_THROW(engine.RunFor(0.05), std::runtime_error);
    engine.RunFor(0.2);
    EXPECT_EQ(tweens.Count(), 0u);
    EXPECT_TRUE(watch.expired()) << "an ended tween is freed";
}

}  // namespace
