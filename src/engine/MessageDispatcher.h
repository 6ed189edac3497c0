// SPDX-License-Identifier: MIT
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Message {
    std::string name;
    std::any data;
};

using ListenerId = std::uint64_t;

// Named messages between components. A post with delay 0 reaches every handler before Post
// returns; a delayed post is kept until Update(now) passes its due time. Handlers may post,
// add and remove listeners (even themselves) or Clear() while they run.
// Main thread only.
class MessageDispatcher {
public:
    using Handler = std::function<void(const Message&)>;

    // Returns an id for RemoveListener; 0 when the handler is empty.
    ListenerId AddListener(std::string_view name, Handler handler);
    bool RemoveListener(std::string_view name, ListenerId id);
    // Drops every listener and every delayed message.
    void Clear();

    // A negative or non-finite delay counts as 0. A delayed message is due at the current time
    // (the time source, else the time of the last Update) plus the delay.
    void Post(std::string_view name, std::any data = {}, float delay = 0);

    // Lets a post made before this frame's Update count its delay from this frame's time
    // (the engine passes its clock). nullptr falls back to the last Update's time.
    void SetTimeSource(std::function<double()> source) { timeSource = std::move(source); }

    // Delivers delayed messages whose due time is <= now, earliest first (posting order among
    // equals). Messages those handlers post with a delay wait for a later Update.
    void Update(double now);

    std::size_t ListenerCount(std::string_view name) const;
    std::size_t DelayedCount() const { return delayed.size(); }
    double Now() const { return now; }

private:
    struct Entry {
        ListenerId id;
        Handler handler;
        bool removed = false;
    };
    struct Delayed {
        double due;
        std::uint64_t sequence;
        Message message;
    };
    using EntryList = std::vector<std::unique_ptr<Entry>>;

    void Deliver(const Message& message);
    void Compact();

    // Entries are heap nodes so a handler's own std::function stays put while new listeners
    // grow the list; removal during delivery only marks, Compact() erases afterwards.
    std::map<std::string, EntryList, std::less<>> listeners;
    std::vector<Delayed> delayed;
    ListenerId nextId = 1;
    std::uint64_t nextSequence = 0;
    double now = 0;
    std::function<double()> timeSource;
    int deliveryDepth = 0;
    bool needsCompact = false;
};

}  // namespace engine
