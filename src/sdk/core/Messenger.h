// SPDX-License-Identifier: MIT
#pragma once

// Messenger: the SDK's string-keyed broadcaster with typed listeners.
//   - exceptions thrown on a signature mismatch
//   - Messenger (listeners, broadcasts, Cleanup)
// MessengerHelper.h holds the scene object whose teardown runs Cleanup.

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "sdk/core/Callback.h"
#include "sdk/core/TypeName.h"

namespace QX {

class ListenerException : public std::runtime_error {
public:
    explicit ListenerException(const std::string& message) : std::runtime_error(message) {}
};

class BroadcastException : public std::runtime_error {
public:
    explicit BroadcastException(const std::string& message) : std::runtime_error(message) {}
};

// Listeners stay until Cleanup; there is no single removal. A name keeps one signature: a
// listener or broadcast of another signature throws (the only exceptions in the system, by
// design, so a wiring mistake shows at once). Main thread only.
//
// Broadcast<T> must name the exact listener type: Broadcast<std::string>("x", "text"); a
// reference type (Broadcast<AdBase&, AdEvent>) hands the listeners the caller's own object.
class Messenger {
public:
    static void AddListener(std::string_view eventType, Callback<> handler) {
        AddTyped(eventType, std::move(handler));
    }
    template <class T>
    static void AddListener(std::string_view eventType, Callback<T> handler) {
        AddTyped(eventType, std::move(handler));
    }
    template <class T, class U>
    static void AddListener(std::string_view eventType, Callback<T, U> handler) {
        AddTyped(eventType, std::move(handler));
    }

    static void Broadcast(std::string_view eventType) { BroadcastTyped<>(eventType); }
    template <class T>
    static void Broadcast(std::string_view eventType, T arg1) {
        BroadcastTyped<T>(eventType, std::forward<T>(arg1));
    }
    template <class T, class U>
    static void Broadcast(std::string_view eventType, T arg1, U arg2) {
        BroadcastTyped<T, U>(eventType, std::forward<T>(arg1), std::forward<U>(arg2));
    }

    // Removes every name that is not permanent, with its listeners.
    static void Cleanup();

    // Names Cleanup keeps. Nothing adds to it today.
    static std::vector<std::string>& PermanentMessages();

    // Whether any listener is registered under the name (for diagnostics and tests).
    static bool HasListeners(std::string_view eventType);

    static void OnBroadcasting(std::string_view /*eventType*/) {}
    static BroadcastException CreateBroadcastSignatureException(std::string_view eventType);

private:
    struct Delegate {
        std::type_index type;
        std::string typeName;
        std::any callback;  // a Callback<Args...>
    };
    using EventTable = std::map<std::string, std::optional<Delegate>, std::less<>>;

    static EventTable& Table();
    // Makes sure the entry exists and that a listener of this type fits it; throws otherwise.
    static std::optional<Delegate>& OnListenerAdding(std::string_view eventType, std::type_index type,
                                                     const std::string& typeName);
    // Creates the MessengerHelper object in the current engine's scene when it has none.
    static void EnsureHelper();

    template <class... Args>
    static void AddTyped(std::string_view eventType, Callback<Args...> handler) {
        EnsureHelper();
        using Cb = Callback<Args...>;
        std::optional<Delegate>& slot = OnListenerAdding(eventType, typeid(Cb), TypeName<Cb>());
        if (!slot) {
            slot.emplace(Delegate{typeid(Cb), TypeName<Cb>(), std::move(handler)});
            return;
        }
        std::any_cast<Cb&>(slot->callback).Combine(handler);
    }

    template <class... Args>
    static void BroadcastTyped(std::string_view eventType, Args... args) {
        using Cb = Callback<Args...>;
        OnBroadcasting(eventType);
        EventTable& table = Table();
        auto it = table.find(eventType);
        if (it == table.end()) return;
        if (!it->second || it->second->type != std::type_index(typeid(Cb)))
            throw CreateBroadcastSignatureException(eventType);
        // A copy: a handler may add listeners or run Cleanup while the others still run.
        const Cb callback = std::any_cast<const Cb&>(it->second->callback);
        callback.Invoke(std::forward<Args>(args)...);
    }
};

}  // namespace QX
