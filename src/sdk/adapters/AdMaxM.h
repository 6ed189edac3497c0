// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/adapters/MediationSdk.h"
#include "sdk/ads/AdBase.h"

namespace QX {

// The mediation adapter ("maxm"): banners, interstitials and rewarded videos of the mediation
// SDK. It starts requesting only once the SDK reports that it started (mediation_inited).
// The SDK's notifications come on its own threads: they only set flags and raise events,
// which the scheduler queues; re-requests run on the main thread through the scheduler.
class AdMaxM : public AdBase, public MediationListener {
public:
    static constexpr const char* Msg_AdAdMax_OnPaidEvent = "Msg_AdAdMax_OnPaidEvent";
    // The extra parameter keys a pre-bid is handed over with.
    static constexpr const char* EXTRA_BID_RESPONSE = "amazon_ad_response";
    static constexpr const char* EXTRA_BID_ERROR = "amazon_ad_error";

    explicit AdMaxM(std::unique_ptr<MediationSdk> sdk);
    ~AdMaxM() override;

    std::string ToString() const override { return "maxm"; }
    void ChangeParent(engine::Object* go) override;
    void OnInit() override;
    bool IsMediationClass() const override { return true; }
    void SetMute() override;
    void OnRequestInterstitial() override;
    void OnRequestVideo() override;
    void OnRequestBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerLoaded() override { return bannerLoaded; }
    void ShowInterstitial() override;
    bool IsInterstitalLoaded() override;
    bool IsVideoLoaded() override;
    void ShowRewardedVideo() override;

    void ReqMaxInterstitial();
    void ReqMaxVideo();
    void ReqMaxBanner();
    void HandleInitCompleteAction(const MediationSdkConfiguration& sdkConfiguration);
    // Main thread: broadcasts "Msg_AdAdMax_OnPaidEvent" with the unit and the ad information.
    void SendEventRevenuePaidEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void ShowMediationDebugger();

    // The SDK's notifications.
    void OnInterstitialLoaded(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnInterstitialLoadFailed(const std::string& adUnitId, const MediationError& error) override;
    void OnInterstitialDisplayed(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnInterstitialDisplayFailed(const std::string& adUnitId, const MediationError& error,
                                     const MediationAdInfo& info) override;
    void OnInterstitialClicked(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnInterstitialHidden(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnInterstitialRevenuePaid(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnRewardedLoaded(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnRewardedLoadFailed(const std::string& adUnitId, const MediationError& error) override;
    void OnRewardedDisplayed(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnRewardedDisplayFailed(const std::string& adUnitId, const MediationError& error,
                                 const MediationAdInfo& info) override;
    void OnRewardedClicked(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnRewardedReceivedReward(const std::string& adUnitId, const MediationReward& reward,
                                  const MediationAdInfo& info) override;
    void OnRewardedHidden(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnRewardedRevenuePaid(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnBannerLoaded(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnBannerLoadFailed(const std::string& adUnitId, const MediationError& error) override;
    void OnBannerClicked(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnBannerExpanded(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnBannerCollapsed(const std::string& adUnitId, const MediationAdInfo& info) override;
    void OnBannerRevenuePaid(const std::string& adUnitId, const MediationAdInfo& info) override;

    // The current rewarded video granted its reward.
    std::atomic<bool> getReward{false};
    // Sends an analytics event by name (set by the start-up); main thread.
    std::function<void(std::string_view)> sendAnalyticsEvent;

    MediationSdk* Sdk() const { return sdk.get(); }

protected:
    // Stops the SDK's notifications and its thread; a derived adapter calls it first in its
    // destructor, before anything the notifications reach is gone.
    void StopSdk();
    static std::int64_t UnixNow();

    std::unique_ptr<MediationSdk> sdk;

private:
    // Read on the main thread at start-up: the start-up notification may come on any thread.
    bool showGDPR = false;
};

}  // namespace QX
