// SPDX-License-Identifier: MIT
#include "engine/Clock.h"

#include <algorithm>

namespace engine {

// Moves game time on once per BeginFrame, by the given delta when virtual or by the measured,
// capped gap when real.
double Clock::RealtimeSinceStartup() const {
    if (isVirtual) return virtualRealtime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startReal).count();
}

void Clock::BeginFrame(double virtualDelta) {
    double dt = virtualDelta;
    if (!isVirtual) {
        auto now = std::chrono::steady_clock::now();
        // The first frame, and the first after ResetRealFrameStart, lasts 0 seconds, so the time
        // before it is not counted.
        dt = hasLastReal ? std::chrono::duration<double>(now - lastReal).count() : 0.0;
        lastReal = now;
        hasLastReal = true;
        dt = std::clamp(dt, 0.0, static_cast<double>(maximumDeltaTime));
    }
    dt = std::max(dt, 0.0);
    virtualRealtime += dt;
    time += dt;
    deltaTime = static_cast<float>(dt);
    ++frameCount;
}

void Clock::ResetRealFrameStart() {
    hasLastReal = false;
}

}  // namespace engine
