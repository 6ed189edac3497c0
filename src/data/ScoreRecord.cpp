// SPDX-License-Identifier: MIT
#include "data/ScoreRecord.h"

namespace brimlow {

// Converts one win to and from a JSON object with the same four keys both ways; FromJson gives
// none unless the value is an object and Member accepts all four, so no half-filled record gets
// out.
JsonRecord::Json ScoreRecord::ToJson() const {
    JsonRecord::Json j = JsonRecord::Json::object();
    j["Score"] = Score;
    j["Time"] = Time;
    j["Step"] = Step;
    j["DateStr"] = DateStr;
    return j;
}

std::optional<ScoreRecord> ScoreRecord::FromJson(const JsonRecord::Json& value) {
    using JsonRecord::Member;
    if (!value.is_object()) return std::nullopt;
    ScoreRecord r;
    if (!Member(value, "Score", r.Score) || !Member(value, "Time", r.Time) ||
        !Member(value, "Step", r.Step) || !Member(value, "DateStr", r.DateStr))
        return std::nullopt;
    return r;
}

}  // namespace brimlow
