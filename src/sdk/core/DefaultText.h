// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QX {

// The built-in configuration text "Text/default": a header line, then one line per key as
// "key,description,value". Values hold no commas (option strings use ";" and "=").
struct DefaultTextLine {
    std::size_t index = 0;  // line number, the header being 0
    enum class Kind { Entry, Empty, Short } kind = Kind::Entry;
    std::string key;
    std::string value;
};

inline constexpr std::string_view DEFAULT_TEXT_RESOURCE = "Text/default";

// Every line after the header, classified; a trailing "\r" is dropped.
std::vector<DefaultTextLine> ReadDefaultText(std::string_view text);

// The resource text of the current engine, or none (no engine, or no such resource).
std::optional<std::string> LoadDefaultText();

}  // namespace QX
