// SPDX-License-Identifier: MIT
#pragma once

#include "data/AnalyticsDispatcher.h"

namespace QX {

// Carries the game's analytics events to the SDK's dispatcher (AnalyticsManager) and its
// attribution milestones to the attribution wrapper (QXAppsFlyer), each looked up when an event
// comes, so the bridge never holds one that has gone.
class GameAnalyticsBridge : public brimlow::AnalyticsDispatcher, public brimlow::AttributionTracker {
public:
    void OnEvent(std::string_view name) override;
    void OnEvent(std::string_view name, std::string_view value) override;
    void OnEvent(std::string_view name, const Parameters& parameters) override;
    void TrackEvent(std::string_view name) override;
};

}  // namespace QX
