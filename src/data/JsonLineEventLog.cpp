// SPDX-License-Identifier: MIT
#include "data/JsonLineEventLog.h"

#include "data/DataClock.h"
#include "data/JsonRecord.h"
#include "engine/Log.h"

namespace brimlow {

namespace {

// Turns each event into one JSON object and appends it to a size-limited file as a line. Line
// fills in the time and the event name, the OnEvent overloads add a value or parameters, and
// Append writes the dumped text. Json keeps insertion order, so the time comes first in the line.
JsonRecord::Json Line(std::string_view name) {
    JsonRecord::Json j = JsonRecord::Json::object();
    j["time"] = static_cast<std::int64_t>(DataClock::Now());
    j["event"] = std::string(name);
    return j;
}

}  // namespace

JsonLineEventLog::JsonLineEventLog(std::filesystem::path file, std::uintmax_t limitBytes)
    : out(std::move(file), limitBytes) {}

void JsonLineEventLog::OnEvent(std::string_view name) {
    Append(JsonRecord::Dump(Line(name)));
}

void JsonLineEventLog::OnEvent(std::string_view name, std::string_view value) {
    auto j = Line(name);
    j["value"] = std::string(value);
    Append(JsonRecord::Dump(j));
}

void JsonLineEventLog::OnEvent(std::string_view name, const Parameters& parameters) {
    auto j = Line(name);
    // Nested under its own key, so a parameter called "time" or "event" cannot overwrite the
    // fields set by Line.
    j["params"] = parameters;
    Append(JsonRecord::Dump(j));
}

void JsonLineEventLog::TrackEvent(std::string_view name) {
    Append(JsonRecord::Dump(Line(name)));
}

void JsonLineEventLog::Append(const std::string& line) {
    engine::Log::Debug("analytics " + line);
    if (!out.Append(line)) engine::Log::Warning("analytics: cannot append to " + out.File().string());
}

}  // namespace brimlow
