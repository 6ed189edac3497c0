// SPDX-License-Identifier: MIT
#pragma once

// AdConfig: the one flat configuration of the ad layer.
//   - constants and the option-backed members (public, written only by AdConfig)
//   - Init and the initialisation task (provider choice, 10 s wait, default-file fallback)
//   - option groups and the parsing rules, typed readers

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/core/OptionMap.h"
#include "sdk/core/RemoteConfigProvider.h"
#include "sdk/core/Singleton.h"
#include "engine/Task.h"

namespace QX {

class AdConfig : public Singleton<AdConfig> {
public:
    static constexpr int MEDIATION_CLOSE = 0;
    static constexpr int MEDIATION_OPEN = 1;
    static constexpr int FULL_MODE_TIMES = 0;
    static constexpr int FULL_MODE_CD = 1;
    static constexpr int BANNER_TYPE_ADAPTIVE = 0;
    static constexpr int BANNER_TYPE_STANDARD = 1;
    static constexpr int BANNER_TYPE_SMART = 2;

    static constexpr const char* MESSAGE_ADCONFIG_READY = "MESSAGE_ADCONFIG_READY";
    // Polls of one second a remote provider gets before the default file takes over.
    static constexpr int REMOTE_WAIT_POLLS = 10;

    // The provider mode chosen by the SDK settings; the ad scheduler's REMOTECONFIG_MODE.
    static inline RemoteMode remoteConfigMode = RemoteMode::EngineSettings;

    std::vector<std::string> providers;
    std::vector<std::string> mediation_providers;
    int rate_pop = 0;
    std::string redirect_url;
    int force_redirect = 0;
    bool adSwitchMenu = false;
    bool adAfterRate = false;
    int adResume = 0;
    bool showBanner = false;
    bool showInterstitial = false;
    bool showRVInti = false;
    bool showRewardedVideo = false;
    bool showRectangle = false;
    int retry_times = 0;
    int retry_interval = 0;
    std::string skip_version;
    int mediation = 0;
    int mediation2 = 0;
    int bannerType = 0;
    int video_menu = 10;
    int show_interval = 3;
    int show_delay = 0;
    int show_cd = 0;
    int full_mode = 0;
    std::vector<std::string> adBreaks;
    int forChildAge = 18;
    bool isInit = false;
    bool ready = false;

    // Once only: keeps the candidates and starts the initialisation task.
    void Init(std::vector<std::unique_ptr<RemoteConfigProvider>> remotes);
    void SetDefaultValue();
    void SetAvailableRemotes(std::vector<std::unique_ptr<RemoteConfigProvider>> remotes);

    // The option group under `key`, parsed anew; empty while no provider is ready.
    OptionMap GetOpts(std::string_view key);
    static OptionMap ParserParams2Dict(std::string_view paramStr);
    static std::vector<std::pair<std::string, std::string>> ParserParams(std::string_view paramStr);

    static int GetOptAsInt(const OptionMap& opts, std::string_view key, int defaultVal);
    static std::string GetOptAsString(const OptionMap& opts, std::string_view key,
                                      std::string_view defaultVal);
    static double GetOptAsDoublt(const OptionMap& opts, std::string_view key, int defaultVal);
    static double GetOptAsDouble(const OptionMap& opts, std::string_view key, int defaultVal) {
        return GetOptAsDoublt(opts, key, defaultVal);
    }

    // 0, false, "" until ready.
    double DoubleValue(std::string_view key);
    bool BoolValue(std::string_view key);
    std::string StringValue(std::string_view key);

    bool IsMediationOpen() const;

    // The provider in use (none before the task chose one).
    RemoteConfigProvider* RemoteConfig() const { return remoteConfig; }

private:
    engine::Task InitTask();
    void ParseOptions();
    // Appends the names whose state is a non-zero integer.
    void ParseProviderGroup(std::string_view key, std::string_view countLine, std::string_view entryLine,
                            std::vector<std::string>& into, bool countFirst);

    RemoteConfigProvider* remoteConfig = nullptr;
    std::optional<std::vector<std::unique_ptr<RemoteConfigProvider>>> availableRemotes;
    // Providers AdConfig made itself (the default file as the fallback).
    std::vector<std::unique_ptr<RemoteConfigProvider>> ownProviders;
};

}  // namespace QX
