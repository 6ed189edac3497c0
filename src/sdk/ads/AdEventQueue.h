// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace QX {

// The scheduler's event queue: network threads append actions, the main thread takes them
// all once a frame. Empty() is a lock-free look, so an idle frame takes no lock.
class AdEventQueue {
public:
    using Action = std::function<void()>;

    void Push(Action action) {
        if (!action) return;
        std::lock_guard lock(mutex);
        actions.push_back(std::move(action));
        empty.store(false, std::memory_order_release);
    }

    bool Empty() const { return empty.load(std::memory_order_acquire); }

    // Everything queued so far, in queue order; the queue is left empty.
    std::vector<Action> TakeAll() {
        std::vector<Action> taken;
        std::lock_guard lock(mutex);
        taken.swap(actions);
        empty.store(true, std::memory_order_release);
        return taken;
    }

private:
    std::mutex mutex;
    std::vector<Action> actions;
    std::atomic<bool> empty{true};
};

}  // namespace QX
