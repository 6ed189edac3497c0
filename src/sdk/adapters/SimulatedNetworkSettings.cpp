// SPDX-License-Identifier: MIT
#include "sdk/adapters/SimulatedNetworkSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "sdk/core/AdConfig.h"
#include "sdk/core/AdUtils.h"

namespace QX {

namespace {

// Seconds and dollars alike: no setting needs more.
constexpr double MAX_NUMBER = 600;

// Gives the fallback, unclamped, when the option is absent or its text cannot be read as a number.
// Text such as "abc" comes back as 0 and then 1, so the two parses differ; "2.5" gives 2.5 both
// times and is kept.
double ReadNumber(const OptionMap& options, std::string_view key, double fallback) {
    const std::string* text = options.Find(key);
    if (text == nullptr) return fallback;
    // ParserDouble answers its default for text that is no number; two defaults tell it apart.
    const double a = AdUtils::ParserDouble(*text, 0);
    const double b = AdUtils::ParserDouble(*text, 1);
    // NaN already fails the first test because it never equals itself; an infinity does equal
    // itself and needs the second.
    if (a != b || !std::isfinite(a)) return fallback;
    // Readable numbers are pulled into range and not rejected: 900 becomes 600 and -3 becomes 0.
    return std::clamp(a, 0.0, MAX_NUMBER);
}

int ReadPercent(const OptionMap& options, std::string_view key, int fallback) {
    return std::clamp(AdConfig::GetOptAsInt(options, key, fallback), 0, 100);
}

}  // namespace

// Each read passes the field's own initial value as fallback, so the defaults are written down
// only in the struct.
SimulatedNetworkSettings SimulatedNetworkSettings::FromOptions(const OptionMap& options) {
    SimulatedNetworkSettings s;
    s.fillPercent = ReadPercent(options, "fill", s.fillPercent);
    s.latencyMin = ReadNumber(options, "latency_min", s.latencyMin);
    // The minimum must be read first. With latency_min 4 and no latency_max, the default 2.5 is
    // raised to 4, which keeps the range from being inverted.
    s.latencyMax = std::max(s.latencyMin, ReadNumber(options, "latency_max", s.latencyMax));
    s.initDelay = ReadNumber(options, "init_delay", s.initDelay);
    s.seed = static_cast<std::uint32_t>(AdConfig::GetOptAsInt(options, "seed", 0));
    s.rewardSeconds = ReadNumber(options, "reward_seconds", s.rewardSeconds);
    s.revenueMin = ReadNumber(options, "revenue_min", s.revenueMin);
    s.revenueMax = std::max(s.revenueMin, ReadNumber(options, "revenue_max", s.revenueMax));
    s.bidFillPercent = ReadPercent(options, "bid_fill", s.bidFillPercent);
    s.bidLatency = ReadNumber(options, "bid_latency", s.bidLatency);
    // Exactly 1 switches this on; any other number counts as off.
    s.consentApplies = AdConfig::GetOptAsInt(options, "consent", 0) == 1;
    s.tablet = AdConfig::GetOptAsInt(options, "tablet", 0) == 1;
    return s;
}

SimulatedNetworkSettings SimulatedNetworkSettings::FromConfig() {
    AdConfig* config = AdConfig::Instance();
    return FromOptions(config != nullptr ? config->GetOpts(CONFIG_KEY) : OptionMap{});
}

}  // namespace QX
