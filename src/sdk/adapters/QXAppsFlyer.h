// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/adapters/AttributionSdk.h"
#include "sdk/ads/AdBase.h"
#include "sdk/core/Singleton.h"

namespace QX {

// The attribution wrapper: starts the attribution service with the app's identifier, logs what
// it reports about the install, sends named events with attributes (the game's milestones among
// them) and the ad views of some networks.
class QXAppsFlyer : public Singleton<QXAppsFlyer>, public AttributionConversionListener {
public:
    // Where the developer key comes from when `AppsFlyerKey` was not set before Init: the
    // environment of the game's process (a build or launcher setting, never part of the code).
    static constexpr const char* DEV_KEY_ENV = "SOLITAIRE_ATTRIBUTION_KEY";
    static constexpr const char* AD_FB_VIEW = "af_fb_ad_view";
    static constexpr const char* AD_ADMOB_VIEW = "af_admob_ad_view";
    static constexpr const char* AD_U3D_VIEW = "af_u3d_ad_view";
    static constexpr const char* AF_AD_VIEW = "af_ad_view";
    static constexpr const char* PURCHASE_EVENT = "af_purchase";

    using Attributes = AttributionSdk::Attributes;
    using SdkFactory = std::function<std::unique_ptr<AttributionSdk>()>;

    // Never written to the log or stored.
    std::string AppsFlyerKey;
    std::string iOS_AppId;
    bool isDebug = false;

    QXAppsFlyer();
    ~QXAppsFlyer() override;

    // The service to start; unset: the JSON-lines stand-in writing into the data folder.
    void SetSdkFactory(SdkFactory factory) { sdkFactory = std::move(factory); }

    // Once; later calls do nothing.
    void Init();
    void SetEvent(std::string_view eventName);
    void SetEvent(std::string_view eventName, const Attributes& atts);
    void SetPurchaseEvent(std::string_view pid, std::string_view currency, std::string_view price);
    void OnAdEventCallback(AdBase& adBase, AdBase::AdEvent adEvent);

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    bool IsInited() const { return inited; }
    AttributionSdk* Sdk() const { return sdk.get(); }

private:
    void OnInit();
    static void Log(std::string_view tag, std::string_view text);

    SdkFactory sdkFactory;
    std::unique_ptr<AttributionSdk> sdk;
    bool inited = false;
};

}  // namespace QX
