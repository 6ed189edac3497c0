// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

#include "data/AnalyticsDispatcher.h"
#include "sdk/core/JsonLinesFile.h"

namespace brimlow {

// Appends one compact JSON line per event to a file, e.g.
// {"time":1720000000,"event":"ThemeUse","value":"Theme02"}. Stands in for the analytics and attribution
// services when none is wired; a file that cannot be written drops the event with a log line. The file
// is moved aside to "<file>.1" when it reaches its size limit, so it never grows without bound.
class JsonLineEventLog : public AnalyticsDispatcher, public AttributionTracker {
public:
    explicit JsonLineEventLog(std::filesystem::path file,
                              std::uintmax_t limitBytes = QX::JsonLinesFile::DEFAULT_LIMIT);

    void OnEvent(std::string_view name) override;
    void OnEvent(std::string_view name, std::string_view value) override;
    void OnEvent(std::string_view name, const Parameters& parameters) override;
    void TrackEvent(std::string_view name) override;

    const std::filesystem::path& File() const { return out.File(); }

private:
    void Append(const std::string& line);

    QX::JsonLinesFile out;
};

}  // namespace brimlow
