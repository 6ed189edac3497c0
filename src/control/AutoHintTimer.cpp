// SPDX-License-Identifier: MIT
#include "control/AutoHintTimer.h"

#include <algorithm>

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
    untilSecond -= step;
    if (untilSecond > 0) return beat;
    beat.second = true;
    // What the frame ran past the second counts towards the next one, or the clock would lose
    // up to a frame a second.
    untilSecond += 1;
    if (untilSecond <= 0) untilSecond = 1;
    return beat;
}

void AutoHintTimer::ResetHint() {
    hintCountdown = HINT_AUTO_TIMER;
    hintArmed = false;
}

}  // namespace brimlow
