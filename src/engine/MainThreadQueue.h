// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Work handed to the main thread from any thread. The frame loop calls Drain() once a frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> fn) {
        if (!fn) return;
        std::lock_guard lock(mutex);
        pending.push_back(std::move(fn));
    }

    // Runs what was posted before the call, in posting order. Work posted while draining
    // (also by the work itself) waits for the next Drain, so a self-reposting job cannot
    // stall the frame. Returns the number of jobs run.
    std::size_t Drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex);
            batch.swap(pending);
        }
        for (auto& fn : batch) fn();
        return batch.size();
    }

    // Drops queued work without running it (shutdown).
    void Clear() {
        std::vector<std::function<void()>> dropped;
        {
            std::lock_guard lock(mutex);
            dropped.swap(pending);
        }
        // Destroyed outside the lock: a job's captures may post again in their destructors.
    }

    std::size_t Pending() const {
        std::lock_guard lock(mutex);
        return pending.size();
    }

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

}  // namespace engine
