// SPDX-License-Identifier: MIT
#pragma once

// The mediation SDK as the mediation adapter uses it: start-up, interstitial, rewarded and
// banner units by id, local extra parameters handed to the networks behind it, paid
// impressions, its consent dialog and its debugger. Notifications may arrive on any thread.

#include <any>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace QX {

// What the SDK tells about an ad (with a paid impression, its revenue).
struct MediationAdInfo {
    std::string adUnitId;
    std::string format;       // "INTER", "REWARDED", "BANNER"
    std::string networkName;  // the network that filled it
    std::string placement;
    double revenue = 0;  // in US dollars; 0 until paid
};

struct MediationError {
    int code = 0;
    std::string message;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

enum class MediationConsentDialogState { Unknown, Applies, DoesNotApply };

std::string_view ToString(MediationConsentDialogState state);

// Handed to the start-up handler.
struct MediationSdkConfiguration {
    MediationConsentDialogState consentDialogState = MediationConsentDialogState::Unknown;
    bool isTablet = false;
};

enum class MediationBannerPosition { TopCenter, BottomCenter };

// The SDK's notifications, one handler per event; the defaults ignore them.
class MediationListener {
public:
    virtual ~MediationListener() = default;

    virtual void OnInterstitialLoaded(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}
    virtual void OnInterstitialLoadFailed(const std::string& /*adUnitId*/, const MediationError& /*error*/) {}
    virtual void OnInterstitialDisplayed(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}
    virtual void OnInterstitialDisplayFailed(const std::string& /*adUnitId*/, const MediationError& /*error*/,
                                             const MediationAdInfo& /*info*/) {}
    virtual void OnInterstitialClicked(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}
    virtual void OnInterstitialHidden(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}
    virtual void OnInterstitialRevenuePaid(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {
    }

    virtual void OnRewardedLoaded(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}
    virtual void OnRewardedLoadFailed(const std::string& /*adUnitId*/, const MediationError& /*error*/) {}
    virtual void OnRewardedDisplayed(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}
    virtual void OnRewardedDisplayFailed(const std::string& /*adUnitId*/, const MediationError& /*error*/,
                                         const MediationAdInfo& /*info*/) {}
    virtual void OnRewardedClicked(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}
    virtual void OnRewardedReceivedReward(const std::string& /*adUnitId*/, const MediationReward& /*reward*/,
                                          const MediationAdInfo& /*info*/) {}
    virtual void OnRewardedHidden(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}
    virtual void OnRewardedRevenuePaid(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}

    virtual void OnBannerLoaded(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}
    virtual void OnBannerLoadFailed(const std::string& /*adUnitId*/, const MediationError& /*error*/) {}
    virtual void OnBannerClicked(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}
    virtual void OnBannerExpanded(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}
    virtual void OnBannerCollapsed(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}
    virtual void OnBannerRevenuePaid(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {}
};

class MediationSdk {
public:
    using InitializedHandler = std::function<void(const MediationSdkConfiguration&)>;
    // The value of a local extra parameter, passed on to the networks as it is.
    using ExtraValue = std::any;

    virtual ~MediationSdk() = default;

    // Where the SDK draws its adverts; an SDK that draws natively over the app ignores it.
    virtual void SetAdContainer(engine::Object* container) = 0;
    // The start-up notification; set before InitializeSdk.
    virtual void SetInitializedHandler(InitializedHandler handler) = 0;
    // The ad notifications; null stops them. The listener must outlive the SDK or be unset.
    virtual void SetListener(MediationListener* listener) = 0;
    virtual void SetSdkKey(std::string_view sdkKey) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsTablet() const = 0;
    virtual void SetMuted(bool muted) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                    ExtraValue value) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    virtual void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                  ExtraValue value) = 0;

    // Creating a banner loads it; it stays hidden until shown.
    virtual void CreateBanner(const std::string& adUnitId, MediationBannerPosition position) = 0;
    // 0xAARRGGBB; 0 is transparent.
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, unsigned argb) = 0;
    virtual void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                              ExtraValue value) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void ShowConsentDialog() = 0;
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace QX
