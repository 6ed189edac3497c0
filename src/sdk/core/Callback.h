// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace QX {

// A multicast delegate: an ordered list of handlers, all called in the order they were added.
// Callback<> takes nothing, Callback<T> one argument, Callback<T, U> two; none returns a value.
template <class... Args>
class Callback {
public:
    using Handler = std::function<void(Args...)>;

    Callback() = default;

    // Any callable becomes a one-handler delegate, so a lambda can be passed where a Callback
    // is expected.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> && std::is_invocable_v<F&, Args...>)
        Callback(F&& handler) {  // NOLINT(google-explicit-constructor)
        Add(std::forward<F>(handler));
    }

    // Appends a handler; an empty std::function is ignored. Adding one twice runs it twice.
    template <class F>
    requires std::is_invocable_v<F&, Args...> Callback& Add(F&& handler) {
        Handler h(std::forward<F>(handler));
        if (h) handlers.push_back(std::move(h));
        return *this;
    }

    // Appends every handler of another delegate, after this one's.
    Callback& Combine(const Callback& other) {
        handlers.insert(handlers.end(), other.handlers.begin(), other.handlers.end());
        return *this;
    }

    Callback& operator+=(const Callback& other) { return Combine(other); }

    // Calls every handler in order. Handlers added while it runs wait for the next call; an
    // exception from a handler stops the rest and reaches the caller.
    void Invoke(Args... args) const {
        const std::vector<Handler> snapshot = handlers;
        for (const Handler& h : snapshot) h(args...);
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    void Clear() { handlers.clear(); }
    bool Empty() const { return handlers.empty(); }
    std::size_t Count() const { return handlers.size(); }
    explicit operator bool() const { return !handlers.empty(); }

private:
    std::vector<Handler> handlers;
};

}  // namespace QX
