// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace brimlow {

// Where the game's analytics events go. The advertising layer's dispatcher implements it; until it is
// wired, the game writes the events to a local file (JsonLineEventLog).
class AnalyticsDispatcher {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~AnalyticsDispatcher() = default;
    virtual void OnEvent(std::string_view name) = 0;
    virtual void OnEvent(std::string_view name, std::string_view value) = 0;
    virtual void OnEvent(std::string_view name, const Parameters& parameters) = 0;
};

// Where the milestones that matter for attribution also go.
class AttributionTracker {
public:
    virtual ~AttributionTracker() = default;
    virtual void TrackEvent(std::string_view name) = 0;
};

}  // namespace brimlow
