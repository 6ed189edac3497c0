// SPDX-License-Identifier: MIT
#include "sdk/adapters/GameAnalyticsBridge.h"

#include "sdk/adapters/AnalyticsManager.h"
#include "sdk/adapters/QXAppsFlyer.h"

namespace QX {

// Forwards the game's events to whichever SDK object exists at that moment. With no instance the
// event is dropped silently: nothing is queued or sent later.
void GameAnalyticsBridge::OnEvent(std::string_view name) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->OnEvent(name);
}

void GameAnalyticsBridge::OnEvent(std::string_view name, std::string_view value) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->OnEvent(name, value);
}

void GameAnalyticsBridge::OnEvent(std::string_view name, const Parameters& parameters) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->OnEvent(name, parameters);
}

// Goes to the attribution wrapper alone, so a milestone wanted in analytics too needs its own
// OnEvent call.
void GameAnalyticsBridge::TrackEvent(std::string_view name) {
    if (QXAppsFlyer* attribution = QXAppsFlyer::Instance()) attribution->SetEvent(name);
}

}  // namespace QX
