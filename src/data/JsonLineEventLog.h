// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

#include "data/AnalyticsDispatcher.h"

namespace brimlow {

// Appends one compact JSON line per event to a file, e.g.
// {"time":1720000000,"event":"ThemeUse","value":"Theme02"}. Stands in for the analytics and attribution
// services when none is wired; a file that cannot be written drops the event with a log line.
class JsonLineEventLog : public AnalyticsDispatcher, public AttributionTracker {
public:
    explicit JsonLineEventLog(std::filesystem::path file);

    void OnEvent(std::string_view name) override;
    void OnEvent(std::string_view name, std::string_view value) override;
    void OnEvent(std::string_view name, const Parameters& parameters) override;
    void TrackEvent(std::string_view name) override;

    const std::filesystem::path& File() const { return file; }

private:
    void Append(const std::string& line);

    std::filesystem::path file;
};

}  // namespace brimlow
