// SPDX-License-Identifier: MIT
#include "sdk/core/Messenger.h"

#include <fmt/format.h>

#include <algorithm>

#include "sdk/core/MessengerHelper.h"

namespace QX {

// Keeps one table from message name to a combined callback and its signature. Adding a listener
// gets its slot from OnListenerAdding and then fills or extends it; a broadcast looks the name up
// and invokes a copy. Cleanup empties the table except for the permanent names. The table is one
// static for the whole process and has no lock.
Messenger::EventTable& Messenger::Table() {
    static EventTable table;
    return table;
}

std::vector<std::string>& Messenger::PermanentMessages() {
    static std::vector<std::string> names;
    return names;
}

// The returned slot is still empty for a new name, and the caller must fill it. On a type mismatch
// the throw comes before any change, so the listeners already registered stay.
std::optional<Messenger::Delegate>& Messenger::OnListenerAdding(std::string_view eventType,
                                                                std::type_index type,
                                                                const std::string& typeName) {
    EventTable& table = Table();
    auto it = table.find(eventType);
    if (it == table.end()) it = table.emplace(std::string(eventType), std::nullopt).first;
    const std::optional<Delegate>& current = it->second;
    if (current && current->type != type) {
        throw ListenerException(
            fmt::format("Attempting to add listener with inconsistent signature for event type {}. "
                        "Current listeners have type {} and listener being added has type {}",
                        eventType, current->typeName, typeName));
    }
    return it->second;
}

BroadcastException Messenger::CreateBroadcastSignatureException(std::string_view eventType) {
    return BroadcastException(
        fmt::format("Broadcasting message \"{}\" but listeners have a different signature than the "
                    "broadcaster.",
                    eventType));
}

void Messenger::Cleanup() {
    EventTable& table = Table();
    const std::vector<std::string>& keep = PermanentMessages();
    // Names are gathered first because erasing inside the loop would invalidate the iterator it
    // stands on.
    std::vector<std::string> doomed;
    for (const auto& [name, _] : table)
        if (std::find(keep.begin(), keep.end(), name) == keep.end()) doomed.push_back(name);
    for (const std::string& name : doomed) table.erase(name);
}

void Messenger::EnsureHelper() {
    // The result is ignored: without an engine there is no helper, yet the listener is still
    // added.
    MessengerHelper::Ensure();
}

bool Messenger::HasListeners(std::string_view eventType) {
    const EventTable& table = Table();
    const auto it = table.find(eventType);
    // OnListenerAdding creates the entry before it has a Delegate, so the name alone does not
    // count.
    return it != table.end() && it->second.has_value();
}

}  // namespace QX
