// SPDX-License-Identifier: MIT
#include "sdk/core/EngineRemoteConfig.h"

#include <fmt/format.h>

#include <utility>

#include "sdk/core/AdUtils.h"
#include "sdk/core/QXLog.h"

namespace QX {

// Serves configuration values from a RemoteSettings service. Init starts the fetch, Ready records
// whether the service holds any setting, and the typed getters test that recorded flag, not the
// live count. Ready therefore has to be called after settings arrive; until then the getters
// answer 0, false or an empty string.
EngineRemoteConfig::EngineRemoteConfig()
    : EngineRemoteConfig(ConfiguredUrl(REMOTE_SETTINGS_URL_KEY, REMOTE_SETTINGS_URL_ENV)) {}

EngineRemoteConfig::EngineRemoteConfig(std::string url) : service(std::move(url)) {}

void EngineRemoteConfig::Init() {
    // A second run would add another handler and start another fetch.
    if (inited) return;
    inited = true;
    // The handler holds this, so the object must stay at its address from here on.
    service.updated.Add([this] {
        QXLog::Info(fmt::format("EngineRemoteConfig settings updated, count: {}", service.Count()));
    });
    service.Fetch();
}

bool EngineRemoteConfig::Ready() {
    ready = service.Count() > 0;
    return ready;
}

double EngineRemoteConfig::DoubleValue(std::string_view key) {
    const double result = ready ? static_cast<double>(service.GetFloat(key)) : 0;
    QXLog::Debug(fmt::format("EngineRemoteConfig DoubleValue key: {}, value: {}", key, result));
    return result;
}

bool EngineRemoteConfig::BoolValue(std::string_view key) {
    const bool result = ready && service.GetBool(key);
    QXLog::Debug(
        fmt::format("EngineRemoteConfig BoolValue key: {}, value: {}", key, result ? "True" : "False"));
    return result;
}

std::string EngineRemoteConfig::StringValue(std::string_view key) {
    // A setting the service lacks reads the same as one asked for too early: empty.
    std::string result = ready ? service.GetString(key).value_or("") : std::string();
    QXLog::Debug(
        fmt::format("EngineRemoteConfig StringValue key: {}, value: {}", key, AdUtils::MaskKeys(result)));
    return result;
}

}  // namespace QX
