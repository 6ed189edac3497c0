// SPDX-License-Identifier: MIT
#pragma once

// AnalyticsManager: the SDK's analytics dispatcher.
//   - Init: the connectors, the stored custom dimensions, the SDK messages, readiness
//   - sending: OnEvent in its forms, to every connector or to those of one mode
//   - the ad events, the SDK's error events and self-promotion clicks as analytics events
//   - forwarding operations (levels, purchases, custom dimensions, tablet, play time), pause

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/adapters/AnalyticsAbstract.h"
#include "sdk/ads/AdBase.h"
#include "sdk/core/Singleton.h"

namespace QX {

enum class AdSdkError : int;

// Custom dimensions set so far, kept across runs.
struct GaCustomDimension {
    std::vector<std::string> customDimension01;
    std::vector<std::string> customDimension02;
    std::vector<std::string> customDimension03;
};
void to_json(nlohmann::ordered_json& json, const GaCustomDimension& value);
void from_json(const nlohmann::ordered_json& json, GaCustomDimension& value);

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    using Mode = AnalyticsAbstract::Mode;
    using Values = AnalyticsAbstract::Values;
    using Connectors = std::vector<std::unique_ptr<AnalyticsAbstract>>;

    static constexpr const char* MESSAGE_ANALYTICS_INIT = "MESSAGE_ANALYTICS_INIT";
    static constexpr std::string_view Tag = "[QX.ANALYTICS]";
    static constexpr const char* PrefsKey_CustomDimension = "QX_CustomDimension";
    static constexpr const char* PrefsKey_IsTablet = "QX_IsTablet";

    static constexpr const char* AD_BANNER = "ADBanner";
    static constexpr const char* AD_INTERSTITIAL = "ADInterstitial";
    static constexpr const char* AD_REWARD_VIDEO = "ADRewardVideo";
    static constexpr const char* ACTION_REQUEST = "Request";
    static constexpr const char* ACTION_LOADED = "Loaded";
    static constexpr const char* ACTION_OPEN = "Open";
    static constexpr const char* ACTION_FAIL = "Fail";
    static constexpr const char* ACTION_FINISHED = "Finished";
    static constexpr const char* ACTION_CLICK = "Click";
    static constexpr const char* AD_RECOMMEND_QUIT = "AD_RECOMMEND_QUIT";
    static constexpr const char* AD_RECOMMEND_ICON = "AD_RECOMMEND_ICON";
    static constexpr const char* AD_RECOMMEND_INTERSTITIAL = "AD_RECOMMEND_INTERSTITIAL";
    static constexpr const char* SDK_ERROR_FORMAT = "SdkError:{}";
    static constexpr const char* ERROR_REMOTECONFIG_FETCH = "Remoteconfig_Fetch";
    static constexpr const char* ERROR_SHOW_INTI_NOFILL = "ShowInti_Nofill";
    static constexpr const char* ERROR_SHOW_REWARD_VIDEO_NOFILL = "ShowRewardVideo_Nofill";
    static constexpr const char* IS_TABLET_EVENT = "IsTablet";

    static constexpr int GameTimeMore20m = 1200;
    static constexpr int GameTimeMore30m = 1800;
    static constexpr int GameTimeMore40m = 2400;

    GaCustomDimension customDimension;
    bool saveCustomDimension = false;
    Connectors analyticsList;
    bool logGameTimeMore20m = true;
    bool logGameTimeMore30m = true;
    bool logGameTimeMore40m = true;

    bool IsReady() const { return isReady; }

    // Once: `items` (when given) become the connectors; each is initialised and gets the stored
    // custom dimensions; the SDK's ad and error events are listened to; then
    // "MESSAGE_ANALYTICS_INIT" is broadcast.
    void Init(std::optional<Connectors> items = std::nullopt);

    void OnEvent(std::string_view eventName);
    void OnEvent(std::string_view eventName, Mode mode);
    void OnEvent(std::string_view eventName, float value);
    void OnEvent(std::string_view eventName, float value, Mode mode);
    // Sent as the parameter map {eventName: value}.
    void OnEvent(std::string_view eventName, std::string_view value);
    void OnEvent(std::string_view eventName, std::string_view value, Mode mode);
    void OnEvent(std::string_view eventName, const Values& values);
    void OnEvent(std::string_view eventName, const Values& values, Mode mode);

    void OnAdEvent(AdBase& ad, AdBase::AdEvent adEvent);
    void OnAdSdkErrorEvent(AdSdkError error);
    // A click on a promotion: the package name without its dots.
    void OnAdRecommendEvent(std::string_view eventName, std::string_view packageName);

    void StartLevel(std::string_view level01, std::string_view level02);
    void FinishLevel(std::string_view level01, std::string_view level02, int score);
    void FinishLevel(std::string_view level01, std::string_view level02);
    void FailLevel(std::string_view level01, std::string_view level02);
    void BusinessEvent(std::string_view itemId, std::string_view currency, int amount, std::string_view price,
                       std::string_view receipt);
    void SetCustomDimension01(std::string_view s);
    void SetCustomDimension02(std::string_view s);
    void SetCustomDimension03(std::string_view s);
    // Once per install: "IsTablet" with "True" or "False".
    void LogIsTablet(bool isTablet);
    // "GameTimeMore20m", "GameTimeMore30m", "GameTimeMore40m", each once per run when the play
    // time in seconds reaches it.
    void LogGameTimeSpan(int seconds);

    void OnApplicationPause(bool paused) override;

private:
    // The connectors of `mode`: all for Undefine, else the first of that mode.
    std::vector<AnalyticsAbstract*> Select(Mode mode) const;
    void SetCustomDimension(std::vector<std::string>& list, std::string_view s,
                            void (AnalyticsAbstract::*set)(std::string_view));

    bool isReady = false;
    bool subscribed = false;
};

}  // namespace QX
