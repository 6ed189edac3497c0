// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/AnalyticsDispatcher.h"

namespace testsupport {

// Keeps every analytics event as "name", "name=value" or "name{k=v,...}", the parameters of
// each event that has them, and every attribution event by name.
class RecordingAnalytics : public brimlow::AnalyticsDispatcher, public brimlow::AttributionTracker {
public:
    void OnEvent(std::string_view name) override { events.emplace_back(name); }
    void OnEvent(std::string_view name, std::string_view value) override {
        events.push_back(std::string(name) + "=" + std::string(value));
    }
    void OnEvent(std::string_view name, const Parameters& parameters) override {
        std::string text = std::string(name) + "{";
        bool first = true;
        for (const auto& [key, value] : parameters) {
            text += (first ? "" : ",") + key + "=" + value;
            first = false;
        }
        events.push_back(text + "}");
        params.push_back(parameters);
    }
    void TrackEvent(std::string_view name) override { tracked.emplace_back(name); }

    // Analytics events of this name, whatever they carry.
    int Count(std::string_view name) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [name](const std::string& e) {
            return e.starts_with(name) && (e.size() == name.size() || e[name.size()] == '=' || e[name.size()] == '{');
        }));
    }

    void Clear() {
        events.clear();
        params.clear();
        tracked.clear();
    }

    std::vector<std::string> events;
    std::vector<Parameters> params;
    std::vector<std::string> tracked;
};

}  // namespace testsupport
