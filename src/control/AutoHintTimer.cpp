// SPDX-License-Identifier: MIT
#include "control/AutoHintTimer.h"

#include <algorithm>

#include "engine/Clock.h"

namespace brimlow {

AutoHintTimer::Beat AutoHintTimer::Advance(float deltaTime) {
    Beat beat;
    if (!running) return beat;
    // A frame longer than a second (the application stalled) counts as one second.
    const float step = std::min(deltaTime, 1.0f);
    // The hint counts play time from its reset, not whole seconds of the clock, so that it
    // shows 15 seconds after the last move whatever part of a second that move fell in.
    if (hintArmed) {
        hintCountdown -= step;
        if (hintCountdown <= 0) {
            hintCountdown += HINT_AUTO_TIMER;
            beat.hint = true;
        }
    }
    beat.second = engine::CountSecond(untilSecond, step);
    return beat;
}

void AutoHintTimer::ResetHint() {
    hintCountdown = HINT_AUTO_TIMER;
    hintArmed = false;
}

}  // namespace brimlow
