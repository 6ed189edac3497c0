// SPDX-License-Identifier: MIT
#include "sdk/adapters/SimulatedDispatcher.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "sdk/core/QXLog.h"

namespace QX {

// Lives on its own object; whichever of it and the dispatcher goes first unlinks the other.
class SimulatedDispatcher::Driver : public engine::Component {
public:
    SimulatedDispatcher* owner = nullptr;

    void Update() override {
        // This is what moves the simulated clock: without a frame, `now` stands still and no
        // waiting job becomes due.
        if (owner != nullptr) owner->Tick(GetEngine().GetClock().Time());
    }
    ~Driver() override {
        if (owner != nullptr) owner->driver = nullptr;
    }
};

SimulatedDispatcher::SimulatedDispatcher(std::string name) {
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine::Object& object = engine->GetScene().CreateObject("(simulated network) " + name);
        // Keeps the clock going across scene changes; otherwise jobs still waiting would never be
        // handed over.
        object.dontDestroyOnLoad = true;
        driver = &object.AddComponent<Driver>();
        driver->owner = this;
        // Jobs posted before the first tick count from the current time. At 120 s a delay of 2 is
        // due at 122; counted from 0 it would be due at once.
        now = engine->GetClock().Time();
    } else {
        QXLog::Warning("simulated network " + name + " made without an engine: it will never answer");
    }
    worker = std::thread([this] { Work(); });
}

SimulatedDispatcher::~SimulatedDispatcher() {
    {
        // Set under the lock, so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        std::lock_guard lock(mutex);
        stopping = true;
        waiting.clear();
        ready.clear();
    }
    wake.notify_all();
    // Joined without the lock, which the worker needs in order to leave its loop.
    worker.join();
    if (driver != nullptr) {
        // Unlinked before the destroy, so the driver's destructor does not write into a dispatcher
        // that is gone.
        driver->owner = nullptr;
        engine::Object& object = driver->GetObject();
        object.Scene().Destroy(object);
        driver = nullptr;
    }
}

void SimulatedDispatcher::Post(double delay, std::function<void()> job) {
    if (!job) return;
    std::lock_guard lock(mutex);
    if (stopping) return;
    // A negative delay counts as zero. With `now` at 10.0, a delay of 0.5 is due at 10.5: a tick
    // at 10.4 leaves it, one at 10.6 hands it over.
    waiting.push_back({now + std::max(delay, 0.0), nextOrder++, std::move(job)});
}

double SimulatedDispatcher::Time() const {
    std::lock_guard lock(mutex);
    return now;
}

void SimulatedDispatcher::Tick(double time) {
    bool handed = false;
    {
        std::lock_guard lock(mutex);
        now = time;
        // Due jobs go over in (due time, posting order); the rest keep waiting.
        auto firstWaiting = std::stable_partition(waiting.begin(), waiting.end(),
                                                  [time](const Timed& t) { return t.due <= time; });
        std::sort(waiting.begin(), firstWaiting, [](const Timed& a, const Timed& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        for (auto it = waiting.begin(); it != firstWaiting; ++it) ready.push_back(std::move(it->job));
        handed = firstWaiting != waiting.begin();
        waiting.erase(waiting.begin(), firstWaiting);
    }
    if (handed) wake.notify_one();
    // Called without the lock, so the hook may call Post or Time.
    if (frameHook) frameHook(time);
}

void SimulatedDispatcher::Work() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || !ready.empty(); });
        if (stopping) break;
        std::function<void()> job = std::move(ready.front());
        ready.pop_front();
        busy = true;
        // The job runs unlocked and may post further jobs; `busy` tells WaitIdle that it is still
        // going although `ready` may be empty.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            QXLog::Error(fmt::format("simulated network job failed: {}", e.what()));
        }
        job = nullptr;  // its captures go on this thread, before the next one runs
        lock.lock();
        busy = false;
        if (ready.empty()) idle.notify_all();
    }
    busy = false;
    idle.notify_all();
}

bool SimulatedDispatcher::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return idle.wait_for(lock, limit, [this] { return stopping || (ready.empty() && !busy); });
}

}  // namespace QX
