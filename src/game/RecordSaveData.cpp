// SPDX-License-Identifier: MIT
#include "game/RecordSaveData.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace brimlow {

namespace {

// Converts undo records to and from JSON, with one template reading both the sorted and the
// ordered JSON type. Each field goes through ReadInts, and a single bad field rejects the whole
// record. The lengths of the lists are not compared here; Record's loading constructor copes with
// lists of unequal length.
template <class Json>
bool ReadInts(const Json& object, const char* key, std::vector<int>& out) {
    auto it = object.find(key);
    // A missing or null field counts as success and leaves the list empty.
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    out.reserve(it->size());
    for (const auto& item : *it) {
        if (!item.is_number_integer()) return false;
        // Read into a wider type first, so that 3000000000 is rejected and not narrowed to some
        // other id.
        auto v = item.template get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out.push_back(static_cast<int>(v));
    }
    return true;
}

template <class Json>
std::optional<RecordSaveData> ReadRecord(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    RecordSaveData data;
    if (!ReadInts(value, "cards", data.cards) || !ReadInts(value, "origins", data.origins) ||
        !ReadInts(value, "orders", data.orders) || !ReadInts(value, "flips", data.flips))
        return std::nullopt;
    return data;
}

}  // namespace

nlohmann::ordered_json RecordSaveData::ToJson() const {
    // The ordered type keeps insertion order, so the keys are written as cards, origins, orders,
    // flips.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["cards"] = cards;
    j["origins"] = origins;
    j["orders"] = orders;
    j["flips"] = flips;
    return j;
}

std::optional<RecordSaveData> RecordSaveData::FromJson(const nlohmann::json& value) {
    return ReadRecord(value);
}

std::optional<RecordSaveData> RecordSaveData::FromJson(const nlohmann::ordered_json& value) {
    return ReadRecord(value);
}

}  // namespace brimlow
