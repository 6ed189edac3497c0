// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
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
    // stall the frame. Returns the number of jobs run. When a job throws, the jobs after it
    // stay queued ahead of later posts (a completion is never lost) and the exception goes on.
    std::size_t Drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex);
            batch.swap(pending);
        }
        std::size_t next = 0;
        try {
            while (next < batch.size()) batch[next++]();
        } catch (...) {
            std::lock_guard lock(mutex);
            pending.insert(pending.begin(),
                           std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(next)),
                           std::make_move_iterator(batch.end()));
            throw;
        }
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
