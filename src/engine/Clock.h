// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Game time. Real in a window; virtual when headless, where only the frame loop moves it, so
// tests of long waits cost no real time and every run is the same.
class Clock {
public:
    explicit Clock(bool isVirtual) : isVirtual(isVirtual), startReal(std::chrono::steady_clock::now()) {}

    // Seconds of game time since start (the sum of the frame deltas).
    double Time() const { return time; }
    float DeltaTime() const { return deltaTime; }
    std::uint64_t FrameCount() const { return frameCount; }
    // Wall time since start; virtual time when the clock is virtual.
    double RealtimeSinceStartup() const;
    bool IsVirtual() const { return isVirtual; }

    // A real frame never advances game time by more than this (a stall or a breakpoint).
    float maximumDeltaTime = 0.25f;

    // Frame loop: starts a new frame lasting dt (virtual) or the real time since the last one.
    void BeginFrame(double virtualDelta);
    // Forgets the real time that passed since the last frame (after a pause).
    void ResetRealFrameStart();

private:
    bool isVirtual;
    double time = 0;
    float deltaTime = 0;
    std::uint64_t frameCount = 0;
    double virtualRealtime = 0;
    std::chrono::steady_clock::time_point startReal;
    std::chrono::steady_clock::time_point lastReal{};
    bool hasLastReal = false;
};

// A count of whole seconds driven by frame times: takes `deltaTime` off `left`, the time to the
// next second, and answers whether that second has run out. What the frame ran past it counts
// towards the next one, so the count keeps the clock's time at any frame rate; a frame longer
// than a second still brings one second only.
inline bool CountSecond(float& left, float deltaTime) {
    left -= deltaTime;
    if (left > 0) return false;
    left += 1;
    if (left <= 0) left = 1;
    return true;
}

}  // namespace engine
