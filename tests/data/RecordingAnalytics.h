// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "data/AnalyticsDispatcher.h"

namespace datatest {

// Keeps every analytics and attribution event as "name" or "name=value" or "name{k=v,...}".
class RecordingAnalytics : public brimlow::AnalyticsDispatcher, public brimlow::AttributionTracker {
public:
    // The name is copied, because a view may point to text that is gone by the time the test looks
    // at the list.
    void OnEvent(std::string_view name) override { events.emplace_back(name); }
    void OnEvent(std::string_view name, std::string_view value) override {
        events.push_back(std::string(name) + "=" + std::string(value));
    }
    void OnEvent(std::string_view name, const Parameters& parameters) override {
        std::string text = std::string(name) + "{";
        bool first = true;
        for (const auto& [key, value] : parameters) {
            // The pairs follow the iteration order of the parameters, and expected texts have to
            // be written in that order. An empty map gives "name{}".
            text += (first ? "" : ",") + key + "=" + value;
            first = false;
        }
        events.push_back(text + "}");
    }
    // Attribution events have their own list, so a test can tell which of the two receivers got an
    // event.
    void TrackEvent(std::string_view name) override { tracked.emplace_back(name); }

    void Clear() {
        events.clear();
        tracked.clear();
    }

    std::vector<std::string> events;
    std::vector<std::string> tracked;
};

}  // namespace datatest
