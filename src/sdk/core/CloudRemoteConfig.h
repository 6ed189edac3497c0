// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/core/CloudConfigService.h"
#include "sdk/core/ConfigDocument.h"
#include "sdk/core/RemoteConfigProvider.h"

namespace QX {

// Configuration from the cloud service: its defaults are the built-in text (first occurrence
// of a key wins), then one fetch with a one-hour cache; ready once fetched values are active.
// The address comes from the preference CLOUD_CONFIG_URL_KEY or the environment variable
// CLOUD_CONFIG_URL_ENV; with neither, or when the service is unavailable, it never gets ready.
// Init runs once; later calls do nothing.
class CloudRemoteConfig : public RemoteConfigProvider {
public:
    static constexpr const char* CLOUD_CONFIG_URL_KEY = "QX_CloudConfig_Url";
    static constexpr const char* CLOUD_CONFIG_URL_ENV = "SOLITAIRE_CLOUD_CONFIG_URL";
    static constexpr std::chrono::seconds FETCH_CACHE{3600};

    CloudRemoteConfig();
    explicit CloudRemoteConfig(std::string url, bool serviceAvailable = true);

    void Init() override;
    bool Ready() override { return isReady; }
    std::string GetValue(std::string_view key) override;
    RemoteMode GetMode() const override { return RemoteMode::Cloud; }
    double DoubleValue(std::string_view key) override;
    bool BoolValue(std::string_view key) override;
    std::string StringValue(std::string_view key) override;

    // The built-in text as defaults: first occurrence wins, empty keys or values are skipped.
    static ConfigValues LoadDefaults(std::string_view text);
    static ConfigValues LoadDefaults();

    const ConfigValues& Params() const { return adConfigParams; }

private:
    void Fetch();
    void SetAdConfigParams();

    CloudConfigService service;
    bool available;
    bool inited = false;
    bool isReady = false;
    ConfigValues adConfigParams;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace QX
