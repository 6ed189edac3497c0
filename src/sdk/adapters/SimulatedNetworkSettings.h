// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "sdk/core/OptionMap.h"

namespace QX {

// How the stand-in networks behave, from the option group "sim_opts" of the configuration.
// The defaults give a normal rhythm: most loads fill within a few seconds.
struct SimulatedNetworkSettings {
    static constexpr const char* CONFIG_KEY = "sim_opts";

    int fillPercent = 90;         // "fill": loads that succeed, 0..100
    double latencyMin = 0.5;      // "latency_min": seconds a load takes, at least
    double latencyMax = 2.5;      // "latency_max": and at most
    double initDelay = 1.0;       // "init_delay": seconds until the mediation SDK is ready
    std::uint32_t seed = 0;       // "seed": 0 draws a new one each run
    double rewardSeconds = 5;     // "reward_seconds": a rewarded advert's countdown
    double revenueMin = 0.001;    // "revenue_min": simulated revenue per impression, US dollars
    double revenueMax = 0.02;     // "revenue_max"
    int bidFillPercent = 80;      // "bid_fill": pre-bids that get a response
    double bidLatency = 0.3;      // "bid_latency": seconds a pre-bid takes
    bool consentApplies = false;  // "consent": the mediation SDK reports that consent applies
    bool tablet = false;          // "tablet": the mediation SDK reports a tablet

    // Absent or unreadable options keep their defaults; out-of-range ones are brought into range.
    static SimulatedNetworkSettings FromOptions(const OptionMap& options);
    // From the configuration in use (the defaults while it is not ready).
    static SimulatedNetworkSettings FromConfig();
};

}  // namespace QX
