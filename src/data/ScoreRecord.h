// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "data/JsonRecord.h"

namespace brimlow {

// One won game of a day. Member order is the stored order.
struct ScoreRecord {
    int Score = 0;
    int Time = 0;  // whole seconds
    int Step = 0;
    std::string DateStr;  // local date of the win, "yyyy-M-d"

    JsonRecord::Json ToJson() const;
    static std::optional<ScoreRecord> FromJson(const JsonRecord::Json& value);

    bool operator==(const ScoreRecord&) const = default;
};

}  // namespace brimlow
