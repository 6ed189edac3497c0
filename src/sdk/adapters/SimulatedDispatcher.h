// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace QX {

// The clock and the thread of a simulated network. Jobs wait in the engine's game time, so a
// headless run in virtual time is as quick and repeatable as any other, and then run on the
// network's own thread, as a real network's callbacks would. A driver component on its own
// object hands due jobs over once a frame and calls the frame hook.
class SimulatedDispatcher {
public:
    // Made on the main thread of a running engine; without one no job ever runs (logged).
    explicit SimulatedDispatcher(std::string name);
    // Drops the jobs not yet run and waits for the one running, if any.
    ~SimulatedDispatcher();
    SimulatedDispatcher(const SimulatedDispatcher&) = delete;
    SimulatedDispatcher& operator=(const SimulatedDispatcher&) = delete;

    // Any thread: runs `job` on the network thread once `delay` seconds of game time passed
    // (at the earliest the next frame). Jobs due together run in the order they were posted.
    void Post(double delay, std::function<void()> job);
    // Main thread, every frame, after due jobs were handed over; gets the game time.
    void SetFrameHook(std::function<void(double time)> hook) { frameHook = std::move(hook); }
    // The game time of the last frame; any thread.
    double Time() const;
    // Until no job is handed over or running (jobs still waiting for their time do not count);
    // false when `limit` passed first. For tests.
    bool WaitIdle(std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
    bool HasDriver() const { return driver != nullptr; }

private:
    class Driver;
    struct Timed {
        double due;
        std::uint64_t order;
        std::function<void()> job;
    };

    void Tick(double time);
    void Work();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Timed> waiting;
    std::deque<std::function<void()>> ready;
    std::uint64_t nextOrder = 0;
    double now = 0;
    bool busy = false;
    bool stopping = false;
    std::function<void(double)> frameHook;
    Driver* driver = nullptr;
    std::thread worker;
};

}  // namespace QX
