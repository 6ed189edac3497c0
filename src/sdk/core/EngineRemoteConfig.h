// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "sdk/core/RemoteConfigProvider.h"
#include "sdk/core/RemoteSettings.h"

namespace QX {

// Configuration from the remote settings service. The address comes from the preference
// REMOTE_SETTINGS_URL_KEY or the environment variable REMOTE_SETTINGS_URL_ENV; with neither
// the provider never becomes ready.
class EngineRemoteConfig : public RemoteConfigProvider {
public:
    static constexpr const char* REMOTE_SETTINGS_URL_KEY = "QX_RemoteSettings_Url";
    static constexpr const char* REMOTE_SETTINGS_URL_ENV = "SOLITAIRE_REMOTE_SETTINGS_URL";

    EngineRemoteConfig();
    explicit EngineRemoteConfig(std::string url);

    void Init() override;
    // Ready once the service holds at least one setting.
    bool Ready() override;
    std::string GetValue(std::string_view key) override { return StringValue(key); }
    RemoteMode GetMode() const override { return RemoteMode::EngineSettings; }
    double DoubleValue(std::string_view key) override;
    bool BoolValue(std::string_view key) override;
    std::string StringValue(std::string_view key) override;

    const RemoteSettings& Service() const { return service; }

private:
    RemoteSettings service;
    bool inited = false;
    bool ready = false;
};

}  // namespace QX
