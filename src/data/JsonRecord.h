// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Defensive reading of the stored JSON records. Stored text may be missing, truncated, of another
// shape or hand-edited; none of that may throw or crash. The readers below never throw: they answer
// false (or none) and the record falls back to its default. A member that is missing keeps its
// default; a member of the wrong type rejects the whole record.

namespace brimlow::JsonRecord {

using Json = nlohmann::ordered_json;

// Parses stored text; none (and a warning naming `what`) when it is not JSON.
std::optional<Json> Parse(std::string_view text, std::string_view what);
// Compact text; never throws (invalid UTF-8 in strings is replaced).
std::string Dump(const Json& value);
// Logs that the stored record `what` was ignored and why.
void Reject(std::string_view what, std::string_view why);

bool Read(const Json& value, int& out);
bool Read(const Json& value, std::int64_t& out);
bool Read(const Json& value, bool& out);
bool Read(const Json& value, std::string& out);

template <class T>
bool Read(const Json& value, std::vector<T>& out) {
    if (!value.is_array()) return false;
    std::vector<T> items;
    items.reserve(value.size());
    for (const Json& item : value) {
        T parsed{};
        if (!Read(item, parsed)) return false;
        items.push_back(std::move(parsed));
    }
    out = std::move(items);
    return true;
}

// Reads the member `name` of an object into `out`; a missing member leaves `out` as it is.
template <class T>
bool Member(const Json& object, const char* name, T& out) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    return Read(*it, out);
}

}  // namespace brimlow::JsonRecord
