// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Defensive reading of the stored JSON records. Stored text may be missing, truncated, of another
// shape or hand-edited; none of that may throw or crash. The readers below never throw: they answer
// false (or none) and the record falls back to its default. A record is taken only whole: a member
// that is missing or of the wrong type rejects it (an empty object would otherwise read as a record
// of defaults, e.g. a player owning no theme at all).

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

// Reads the member `name` of an object into `out`; false when it is missing or of another type.
template <class T>
bool Member(const Json& object, const char* name, T& out) {
    auto it = object.find(name);
    return it != object.end() && Read(*it, out);
}

// A stored list of records, each read by T::FromJson; none (logged as `what`) unless the text is a
// list and every item a whole record.
template <class T>
std::optional<std::vector<T>> ParseRecords(std::string_view text, std::string_view what) {
    auto value = Parse(text, what);
    if (!value) return std::nullopt;
    if (!value->is_array()) {
        Reject(what, "not a list");
        return std::nullopt;
    }
    std::vector<T> records;
    records.reserve(value->size());
    for (const Json& item : *value) {
        auto record = T::FromJson(item);
        if (!record) {
            Reject(what, "bad record");
            return std::nullopt;
        }
        records.push_back(std::move(*record));
    }
    return records;
}

}  // namespace brimlow::JsonRecord
