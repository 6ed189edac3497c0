// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace brimlow {

// Stored form of one undo record: ids of the moved cards, their origin piles, their undo
// orders and the cards whose face the action turned.
struct RecordSaveData {
    std::vector<int> cards;
    std::vector<int> origins;
    std::vector<int> orders;
    std::vector<int> flips;

    bool operator==(const RecordSaveData&) const = default;

    // JSON object {"cards":[..],"origins":[..],"orders":[..],"flips":[..]}.
    nlohmann::ordered_json ToJson() const;
    // Tolerant reader for stored data: none when the value is not an object or a field is
    // not an array of integers (a missing field reads as empty).
    static std::optional<RecordSaveData> FromJson(const nlohmann::json& value);
    static std::optional<RecordSaveData> FromJson(const nlohmann::ordered_json& value);
};

}  // namespace brimlow
