// SPDX-License-Identifier: MIT
#pragma once

#include <fmt/format.h>

#include <any>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/MessageDispatcher.h"

namespace brimlow {

// Every post and subscription of the game's messages goes through here, on the message
// dispatcher of the current engine, with a debug line in the engine log. Posts reach every
// handler before they return. Handlers read Message::data with std::any_cast to the type the
// catalogue (MsgType) gives; text data is always a std::string.
class EventManager {
public:
    using Handler = engine::MessageDispatcher::Handler;

    // The id is what RemoveListener needs (handlers cannot be compared); 0 without an engine.
    static engine::ListenerId AddListener(std::string_view msgType, Handler handler);
    static void RemoveListener(std::string_view msgType, engine::ListenerId id);
    static void ClearListeners();

    static void PostMessage(std::string_view msgType);
    // Data already erased: bool, integers, floating point and strings are shown in the log line.
    static void PostMessageData(std::string_view msgType, std::any data);

    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, std::any>) static void PostMessageData(
        std::string_view msgType, T&& data) {
        const std::string text = DataText(data);
        Post(msgType, text, Stored(std::forward<T>(data)));
    }

    // The data's text form for the log line: "True"/"False", numbers, strings, the result of a
    // ToString() member, an enum's number; "" for anything else.
    static std::string DataText(const std::any& data);

    template <class T>
    static std::string DataText(const T& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_null_pointer_v<V>) {
            return {};
        } else if constexpr (std::is_same_v<V, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<V>) {
            return fmt::format("{}", value);
        } else if constexpr (std::is_enum_v<V>) {
            return fmt::format("{}", static_cast<std::underlying_type_t<V>>(value));
        } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            if constexpr (std::is_pointer_v<V>) {
                if (value == nullptr) return {};
            }
            return std::string(std::string_view(value));
        } else if constexpr (requires {
                                 { value.ToString() } -> std::convertible_to<std::string>;
                             }) {
            return std::string(value.ToString());
        } else {
            return {};
        }
    }

private:
    // Text is stored as std::string, so a literal or a view never dangles in a handler;
    // nullptr is no data at all.
    template <class T>
    static std::any Stored(T&& data) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_null_pointer_v<V>) {
            return {};
        } else if constexpr (std::is_convertible_v<const V&, std::string_view> &&
                             !std::is_same_v<V, std::string>) {
            if constexpr (std::is_pointer_v<V>) {
                if (data == nullptr) return std::string();
            }
            return std::string(std::string_view(data));
        } else {
            return std::any(std::forward<T>(data));
        }
    }

    static void Post(std::string_view msgType, const std::string& text, std::any data);
};

}  // namespace brimlow
