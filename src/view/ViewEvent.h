// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace brimlow {

// An event without arguments that several listeners may watch.
class ViewEvent {
public:
    int AddListener(std::function<void()> listener) {
        listeners.emplace_back(++lastId, std::move(listener));
        return lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }
    // A listener may add or remove listeners; the ones present when the call began are called.
    void Invoke() const {
        auto snapshot = listeners;
        for (auto& [id, listener] : snapshot)
            if (listener) listener();
    }

private:
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int lastId = 0;
};

}  // namespace brimlow
