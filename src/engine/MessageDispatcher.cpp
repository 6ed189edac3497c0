// SPDX-License-Identifier: MIT
#include "engine/MessageDispatcher.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

ListenerId MessageDispatcher::AddListener(std::string_view name, Handler handler) {
    if (!handler) return 0;
    auto it = listeners.find(name);
    if (it == listeners.end()) it = listeners.emplace(std::string(name), EntryList{}).first;
    const ListenerId id = nextId++;
    it->second.push_back(std::make_unique<Entry>(Entry{id, std::move(handler)}));
    return id;
}

bool MessageDispatcher::RemoveListener(std::string_view name, ListenerId id) {
    auto it = listeners.find(name);
    if (it == listeners.end()) return false;
    auto& list = it->second;
    auto entry =
        std::find_if(list.begin(), list.end(), [id](const auto& e) { return e->id == id && !e->removed; });
    if (entry == list.end()) return false;
    if (deliveryDepth > 0) {
        (*entry)->removed = true;
        needsCompact = true;
    } else {
        list.erase(entry);
        if (list.empty()) listeners.erase(it);
    }
    return true;
}

void MessageDispatcher::Clear() {
    delayed.clear();
    if (deliveryDepth > 0) {
        for (auto& [name, list] : listeners)
            for (auto& e : list) e->removed = true;
        needsCompact = true;
    } else {
        listeners.clear();
    }
}

void MessageDispatcher::Post(std::string_view name, std::any data, float delay) {
    if (!std::isfinite(delay) || delay <= 0) {
        Deliver(Message{std::string(name), std::move(data)});
        return;
    }
    const double base = timeSource ? timeSource() : now;
    delayed.push_back(Delayed{base + delay, nextSequence++, Message{std::string(name), std::move(data)}});
}

void MessageDispatcher::Update(double time) {
    now = time;
    // Only messages queued before this call may fire now. A due time alone cannot tell: a
    // delay below the resolution of `now` leaves it unchanged, and a handler posting itself
    // again with such a delay would never let the loop end.
    const std::uint64_t queuedBefore = nextSequence;
    while (true) {
        auto due = delayed.end();
        for (auto it = delayed.begin(); it != delayed.end(); ++it) {
            if (it->due > now || it->sequence >= queuedBefore) continue;
            if (due == delayed.end() || it->due < due->due ||
                (it->due == due->due && it->sequence < due->sequence)) {
                due = it;
            }
        }
        if (due == delayed.end()) break;
        Message message = std::move(due->message);
        delayed.erase(due);
        Deliver(message);
    }
}

std::size_t MessageDispatcher::ListenerCount(std::string_view name) const {
    auto it = listeners.find(name);
    if (it == listeners.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& e) { return !e->removed; }));
}

void MessageDispatcher::Deliver(const Message& message) {
    auto it = listeners.find(message.name);
    if (it == listeners.end()) return;
    // Ends the delivery even when a handler throws; otherwise removals would stay deferred
    // (and their handlers kept) for the rest of the dispatcher's life.
    struct Depth {
        MessageDispatcher& self;
        explicit Depth(MessageDispatcher& d) : self(d) { ++self.deliveryDepth; }
        ~Depth() {
            if (--self.deliveryDepth == 0 && self.needsCompact) self.Compact();
        }
    } depth(*this);
    // The map node is stable (Clear and removals are deferred while delivering); listeners
    // added by a handler join the list but are called from the next post on.
    EntryList& list = it->second;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = list[i].get();
        if (!entry->removed) entry->handler(message);
    }
}

void MessageDispatcher::Compact() {
    needsCompact = false;
    for (auto it = listeners.begin(); it != listeners.end();) {
        auto& list = it->second;
        std::erase_if(list, [](const auto& e) { return e->removed; });
        it = list.empty() ? listeners.erase(it) : std::next(it);
    }
}

}  // namespace engine
