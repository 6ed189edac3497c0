// SPDX-License-Identifier: MIT
#include "sdk/adapters/QXAppsFlyer.h"

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "sdk/adapters/AdLogicManager.h"
#include "sdk/adapters/JsonLineAttributionSdk.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/BoolText.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/QXLog.h"

namespace QX {

// Forwards the game's events and selected ad views to an attribution service and logs what that
// service reports back. Init settles the key and calls OnInit, which creates the service,
// registers this object as its listener, starts it and subscribes to ad events. From then on ad
// events pass through OnAdEventCallback into SetEvent, the same path that purchases and named
// events take. Events sent before Init are dropped, not queued.
QXAppsFlyer::QXAppsFlyer() = default;

QXAppsFlyer::~QXAppsFlyer() {
    // The service's own thread may still be reporting to this listener: it goes first.
    sdk.reset();
}

void QXAppsFlyer::Log(std::string_view tag, std::string_view text) {
    QXLog::Info(tag, text);
}

void QXAppsFlyer::Init() {
    if (inited) return;
    inited = true;
    // A key assigned before Init takes precedence over the environment; if neither exists the key
    // stays empty and start-up goes on.
    if (AppsFlyerKey.empty())
        if (const char* key = std::getenv(DEV_KEY_ENV)) AppsFlyerKey = key;
    OnInit();
}

void QXAppsFlyer::OnInit() {
    const std::string appId(GetEngine().GetPlatform().AppId());
    if (sdkFactory) sdk = sdkFactory();
    // Covers both an unset factory and one that returned null, so `sdk` is set from here on.
    if (!sdk)
        sdk = std::make_unique<JsonLineAttributionSdk>(GetEngine().GetPlatform().DataDir() /
                                                       JsonLineAttributionSdk::FILE_NAME);
    sdk->InitSdk(AppsFlyerKey, appId, this);
    Log("OnInit", "AppId: " + appId);

    const QXSdkSettings* settings = AdLogicManager::Settings();
    // Overwrites any earlier value of `isDebug`; without settings it becomes false.
    isDebug = settings != nullptr && settings->isDebugLogEnable;
    sdk->SetIsDebug(isDebug);
    Log("OnInit", std::string("isDebug: ") + std::string(BoolText(isDebug)));

    // Started last, once the key, listener and debug flag are in place.
    sdk->StartSdk();
    // The instance is looked up for each event instead of capturing `this`, so an event arriving
    // when no instance exists is ignored.
    Messenger::AddListener<AdBase&, AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT, [](AdBase& ad, AdEvent adEvent) {
        if (QXAppsFlyer* self = Instance()) self->OnAdEventCallback(ad, adEvent);
    });
}

void QXAppsFlyer::onConversionDataSuccess(const std::string& conversionData) {
    Log("onConversionDataSuccess", conversionData);
    AttributionSdk::CallbackStringToDictionary(conversionData);
}

void QXAppsFlyer::onConversionDataFail(const std::string& error) {
    Log("onConversionDataFail", error);
}

void QXAppsFlyer::onAppOpenAttribution(const std::string& attributionData) {
    Log("onAppOpenAttribution", attributionData);
    AttributionSdk::CallbackStringToDictionary(attributionData);
}

void QXAppsFlyer::onAppOpenAttributionFailure(const std::string& error) {
    Log("onAppOpenAttributionFailure", error);
}

void QXAppsFlyer::SetEvent(std::string_view eventName) {
    SetEvent(eventName, Attributes{});
}

void QXAppsFlyer::SetEvent(std::string_view eventName, const Attributes& atts) {
    if (!sdk) return;
    sdk->SendEvent(eventName, atts);
    // The event has already been sent; debug mode only adds the log lines.
    if (!isDebug) return;
    Log("SetEvent", "eventName: " + std::string(eventName));
    for (const auto& [key, value] : atts) Log("Atts", "[" + key + ", " + value + "]");
}

void QXAppsFlyer::SetPurchaseEvent(std::string_view pid, std::string_view currency, std::string_view price) {
    // The price is passed on as text, without parsing or rounding: "4.99" arrives as "4.99".
    SetEvent(PURCHASE_EVENT, Attributes{{"af_currency", std::string(currency)},
                                        {"af_revenue", std::string(price)},
                                        {"af_content_id", std::string(pid)}});
}

void QXAppsFlyer::OnAdEventCallback(AdBase& adBase, AdBase::AdEvent adEvent) {
    // Only the moment an ad is shown or opened counts as a view; other ad events end here.
    if (adEvent != AdEvent::banner_show && adEvent != AdEvent::interstitial_opened &&
        adEvent != AdEvent::rewardvideo_opened)
        return;
    const std::string name = adBase.ToString();
    Log("OnAdEventCallback", name + " : " + std::string(ToString(adEvent)));
    const char* eventName = nullptr;
    // The network is recognised by a case-sensitive search in the ad's description, and the first
    // match wins: a name holding both "admob" and "fb" counts as admob.
    if (name.find("admob") != std::string::npos)
        eventName = AD_ADMOB_VIEW;
    else if (name.find("fb") != std::string::npos)
        eventName = AD_FB_VIEW;
    else if (name.find("u3d") != std::string::npos)
        eventName = AD_U3D_VIEW;
    // An ad of another network has been logged above but sends no event.
    if (eventName != nullptr) SetEvent(eventName, Attributes{{AF_AD_VIEW, name}});
}

}  // namespace QX
