// SPDX-License-Identifier: MIT
#include "control/AutoHintTimer.h"

namespace brimlow {

AutoHintTimer::Beat AutoHintTimer::Advance(float deltaTime) {
    Beat beat;
    if (!running) return beat;
    untilSecond -= deltaTime;
    if (untilSecond > 0) return beat;
    beat.second = true;
    if (hintArmed) {
        hintCountdown -= 1;
        if (hintCountdown <= 0) {
            hintCountdown = HINT_AUTO_TIMER;
            beat.hint = true;
        }
    }
    untilSecond = 1;
    return beat;
}

void AutoHintTimer::ResetHint() {
    hintCountdown = HINT_AUTO_TIMER;
    hintArmed = false;
}

}  // namespace brimlow
