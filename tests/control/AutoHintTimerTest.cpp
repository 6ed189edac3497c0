// SPDX-License-Identifier: MIT
#include "control/AutoHintTimer.h"

#include <gtest/gtest.h>

namespace brimlow {
namespace {

// Frames of a quarter second (exact in binary, so every fourth frame brings a second) for
// `seconds`; counts the beats that brought a second and a hint.
struct Played {
    int seconds = 0;
    int hints = 0;
};
Played Play(AutoHintTimer& timer, float seconds) {
    Played run;
    for (int frame = 0; frame < static_cast<int>(seconds * 4); ++frame) {
        const AutoHintTimer::Beat beat = timer.Advance(0.25f);
        run.seconds += beat.second ? 1 : 0;
        run.hints += beat.hint ? 1 : 0;
    }
    return run;
}

TEST(AutoHintTimer, BeatsOnlyWhileRunningAndHintsEveryFifteenArmedSeconds) {
    AutoHintTimer timer;
    EXPECT_EQ(Play(timer, 5).seconds, 0);  // stopped: no game time passes

    timer.SetRunning(true);
    Played run = Play(timer, 31);
    EXPECT_EQ(run.seconds, 31);
    EXPECT_EQ(run.hints, 0);  // not armed: no hint however long

    timer.ArmHint();
    run = Play(timer, 31);
    EXPECT_EQ(run.hints, 2);  // at 15 and 30 armed seconds
    EXPECT_FLOAT_EQ(timer.HintCountdown(), 14);

    timer.ResetHint();
    EXPECT_FALSE(timer.HintArmed());
    EXPECT_FLOAT_EQ(timer.HintCountdown(), AutoHintTimer::HINT_AUTO_TIMER);
    EXPECT_EQ(Play(timer, 20).hints, 0);
}

TEST(AutoHintTimer, KeepsWallTimeAtCommonFrameRates) {
    // Frame times that do not add up to a second exactly: what a frame runs past a second
    // counts towards the next, so the clock neither lags nor gains.
    for (const int fps : {30, 60, 144}) {
        AutoHintTimer timer;
        timer.SetRunning(true);
        int seconds = 0;
        for (int frame = 0; frame < fps * 600; ++frame) seconds += timer.Advance(1.0f / fps).second ? 1 : 0;
        EXPECT_NEAR(seconds, 600, 1) << fps << " frames a second";
    }
    AutoHintTimer uneven;
    uneven.SetRunning(true);
    int seconds = 0;
    for (int frame = 0; frame < 1000; ++frame) seconds += uneven.Advance(frame % 2 == 0 ? 0.7f : 0.6f).second ? 1 : 0;
    EXPECT_EQ(seconds, 650);
}

TEST(AutoHintTimer, ALongFrameBringsOneSecondOnly) {
    AutoHintTimer timer;
    timer.SetRunning(true);
    EXPECT_TRUE(timer.Advance(5).second);
    EXPECT_FALSE(timer.Advance(0.5f).second);
    EXPECT_TRUE(timer.Advance(0.5f).second);
}

}  // namespace
}  // namespace brimlow
