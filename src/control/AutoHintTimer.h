// SPDX-License-Identifier: MIT
#pragma once

namespace brimlow {

// The game clock's one-second beat and the automatic hint's countdown on it. Plain state: the
// controller feeds it the frame time and acts on what a beat brings.
class AutoHintTimer {
public:
    // Seconds of play without a move before a hint shows by itself.
    static constexpr float HINT_AUTO_TIMER = 15;

    struct Beat {
        bool second = false;  // a second of play has passed
        bool hint = false;    // the automatic hint is due (15 s of play after it was armed)
    };

    // Advances the clock by one frame; at most one second passes per frame, and the time a frame
    // runs past a second counts towards the next. The armed hint counts down the same play time.
    Beat Advance(float deltaTime);

    // The clock runs from a deal until the game is won or left.
    void SetRunning(bool run) { running = run; }
    bool Running() const { return running; }
    // Starts the countdown (a move was made and hints are on).
    void ArmHint() { hintArmed = true; }
    // A move, a press or a hint starts the countdown over, disarmed.
    void ResetHint();
    bool HintArmed() const { return hintArmed; }
    float HintCountdown() const { return hintCountdown; }

private:
    bool running = false;
    float untilSecond = 1;
    float hintCountdown = HINT_AUTO_TIMER;
    bool hintArmed = false;
};

}  // namespace brimlow
