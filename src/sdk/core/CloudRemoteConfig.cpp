// SPDX-License-Identifier: MIT
#include "sdk/core/CloudRemoteConfig.h"

#include <fmt/format.h>

#include <ctime>
#include <utility>

#include "sdk/core/AdUtils.h"
#include "sdk/core/DefaultText.h"
#include "sdk/core/QXLog.h"

namespace QX {

namespace {

// Feeds a CloudConfigService with the built-in defaults, fetches once and activates the result,
// copying the service's values into `adConfigParams` after each of the two steps. Init starts the
// chain and the completions carry it on: defaults set, parameters copied, fetch, activation,
// ready. The getters answer with empty, zero or false until `isReady`, which is set only after a
// successful fetch has been activated. Callbacks check the `alive` token before they use the
// object.
std::string UtcText(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &utc);
    return std::string(buffer, n);
}

}  // namespace

// When no usable address is configured the URL is empty; the service then reports Failure and this
// provider stays unready.
CloudRemoteConfig::CloudRemoteConfig()
    : CloudRemoteConfig(ConfiguredUrl(CLOUD_CONFIG_URL_KEY, CLOUD_CONFIG_URL_ENV)) {}

CloudRemoteConfig::CloudRemoteConfig(std::string url, bool serviceAvailable)
    : service(std::move(url)), available(serviceAvailable) {}

ConfigValues CloudRemoteConfig::LoadDefaults(std::string_view text) {
    ConfigValues defaults;
    for (const DefaultTextLine& line : ReadDefaultText(text)) {
        if (line.kind == DefaultTextLine::Kind::Empty) {
            QXLog::Warning(fmt::format("LoadDefaults default line : {} is empty!", line.index));
            continue;
        }
        if (line.kind == DefaultTextLine::Kind::Short) {
            QXLog::Warning(
                fmt::format("LoadDefaults default line : {} has fewer than three fields!", line.index));
            continue;
        }
        // A line skipped for its empty value does not claim the key, so a later line with the same
        // key and a real value still counts.
        if (line.key.empty() || line.value.empty() || defaults.contains(line.key)) continue;
        defaults.emplace(line.key, line.value);
        QXLog::Info(
            fmt::format("LoadDefaults init key: {}, val: {}", line.key, AdUtils::MaskKeys(line.value)));
    }
    return defaults;
}

ConfigValues CloudRemoteConfig::LoadDefaults() {
    const auto text = LoadDefaultText();
    // Without built-in text the service simply starts with no defaults, and the fetch still goes
    // ahead.
    return text ? LoadDefaults(*text) : ConfigValues{};
}

void CloudRemoteConfig::Init() {
    if (!available || inited) return;
    // Set before the asynchronous work starts, so a second Init cannot launch another fetch while
    // the first is under way.
    inited = true;
    std::weak_ptr<int> token = alive;
    service.SetDefaultsAsync(LoadDefaults(), [this, token] {
        if (token.expired()) return;
        // Copies the defaults first, so Params() holds them even if the fetch fails, though
        // GetValue stays empty until ready.
        SetAdConfigParams();
        Fetch();
    });
    QXLog::Debug("CloudRemoteConfig Init.");
}

void CloudRemoteConfig::Fetch() {
    QXLog::Debug("Fetching emoteConfig data... fetchDataCache = 01:00:00");
    std::weak_ptr<int> token = alive;
    service.FetchAsync(FETCH_CACHE, [this, token](CloudConfigService::TaskOutcome outcome) {
        if (token.expired()) return;
        // The outcome is only logged; the service's status below decides what happens, as it tells
        // throttling from other failures.
        switch (outcome) {
            case CloudConfigService::TaskOutcome::Canceled:
                QXLog::Debug(" Fetch canceled.");
                break;
            case CloudConfigService::TaskOutcome::Faulted:
                QXLog::Debug(" Fetch encountered an error.");
                break;
            case CloudConfigService::TaskOutcome::Completed:
                QXLog::Debug(" Fetch completed successfully!");
                break;
        }
        switch (service.LastFetchStatus()) {
            case CloudConfigService::FetchStatus::Success:
                // Ready only once the fetched values are active, so nobody reads stale ones.
                service.ActivateAsync([this, token](bool activated) {
                    if (token.expired()) return;
                    QXLog::Debug(fmt::format(
                        " Remote data loaded and ready (last fetch time {}). , ActivateFetched = {}",
                        UtcText(service.LastFetchTime()), activated ? "True" : "False"));
                    isReady = true;
                    SetAdConfigParams();
                    QXLog::Debug("CloudRemoteConfig Fetch Complete");
                });
                break;
            case CloudConfigService::FetchStatus::Throttled:
                QXLog::Debug(" Fetch throttled until " + UtcText(service.ThrottledEndTime()));
                break;
            case CloudConfigService::FetchStatus::Failure:
                QXLog::Debug(" Fetch failed for unknown reason");
                break;
            case CloudConfigService::FetchStatus::Pending:
                QXLog::Debug(" Latest Fetch call still pending.");
                break;
        }
    });
}

// Merges the service's values into the local map; it adds and overwrites but never removes. It
// runs once for the defaults and again after activation, when a fetched value replaces the default
// of the same key.
void CloudRemoteConfig::SetAdConfigParams() {
    const auto keys = service.Keys();
    if (keys.empty()) {
        QXLog::Info("keys is null");
        return;
    }
    for (const std::string& key : keys) {
        std::string value = service.GetString(key);
        // An empty value is not stored, so an entry from an earlier pass keeps its old text.
        if (value.empty()) continue;
        const auto it = adConfigParams.find(key);
        if (it == adConfigParams.end()) {
            // The log line must come before the move below, which leaves `value` unspecified.
            // MaskKeys keeps "_key" options inside the value out of the log.
            QXLog::Debug(
                fmt::format("CloudRemoteConfig Add New key: {}, value: {}", key, AdUtils::MaskKeys(value)));
            adConfigParams.emplace(key, std::move(value));
        } else {
            QXLog::Debug(
                fmt::format("CloudRemoteConfig Update key: {}, value: {}", key, AdUtils::MaskKeys(value)));
            it->second = std::move(value);
        }
    }
}

// Reads the merged map, whereas DoubleValue, BoolValue and StringValue ask the service directly.
// An unknown key and a provider that is not ready both give "".
std::string CloudRemoteConfig::GetValue(std::string_view key) {
    if (!isReady) return {};
    const auto it = adConfigParams.find(key);
    return it == adConfigParams.end() ? std::string() : it->second;
}

double CloudRemoteConfig::DoubleValue(std::string_view key) {
    // Zero can mean not ready, a missing key or text that is no number; callers who need to tell
    // them apart must check Ready() first.
    return isReady ? service.GetDouble(key) : 0;
}

bool CloudRemoteConfig::BoolValue(std::string_view key) {
    return isReady && service.GetBool(key);
}

std::string CloudRemoteConfig::StringValue(std::string_view key) {
    return isReady ? service.GetString(key) : std::string();
}

}  // namespace QX
