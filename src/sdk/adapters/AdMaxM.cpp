// SPDX-License-Identifier: MIT
// The mediation adapter. Sections: set-up · requests and shows · interstitial notifications ·
// rewarded notifications · banner notifications · paid impressions.
#include "sdk/adapters/AdMaxM.h"

#include <fmt/format.h>

#include <ctime>

#include "sdk/ads/BoolText.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/QXLog.h"

namespace QX {

namespace {

// Connects the ad scheduler with the mediation SDK in both directions. Requests and shows go down
// to the SDK by ad unit id, and are dropped when the SDK is gone or the id is empty. Notifications
// come back through the listener, update the retry counters, stamps and flags, and go up as
// AdEvents through SafeCallback. Work that belongs on the main thread, such as re-requests and the
// paid-impression broadcast, is passed through DelayCallback.
constexpr unsigned TRANSPARENT = 0x00000000;

}  // namespace

// ---- set-up ----

AdMaxM::AdMaxM(std::unique_ptr<MediationSdk> mediation) : sdk(std::move(mediation)) {}

AdMaxM::~AdMaxM() {
    StopSdk();
}

// The handlers are taken off before the SDK is destroyed, so it has nothing of this object left to
// call while it shuts down. A second call finds sdk null and returns, which lets a derived
// destructor call this before the base destructor does.
void AdMaxM::StopSdk() {
    if (!sdk) return;
    sdk->SetListener(nullptr);
    sdk->SetInitializedHandler(nullptr);
    sdk.reset();
}

// Wall-clock time in whole seconds; it can jump when the device's clock is changed.
std::int64_t AdMaxM::UnixNow() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void AdMaxM::ChangeParent(engine::Object* go) {
    AdBase::ChangeParent(go);
    if (sdk) sdk->SetAdContainer(go);
}

void AdMaxM::OnInit() {
    if (!sdk) return;
    // Stays false when there is no AdConfig, and the consent dialog is then never asked for.
    if (AdConfig* config = AdConfig::Instance()) showGDPR = config->BoolValue("max_gdpr");
    sdk->SetAdContainer(goParent);
    // Container, handler and key are all in place before InitializeSdk, since the start-up
    // notification may come as soon as that call is made.
    sdk->SetInitializedHandler(
        [this](const MediationSdkConfiguration& configuration) { HandleInitCompleteAction(configuration); });
    sdk->SetSdkKey(appKey);
    sdk->InitializeSdk();
}

void AdMaxM::HandleInitCompleteAction(const MediationSdkConfiguration& sdkConfiguration) {
    DebugLog("AppLovin SDK is initialized, start loading ads");
    // The listener goes in before mediation_inited is raised: that event lets the requests begin,
    // and their results must find a listener.
    if (sdk) sdk->SetListener(this);
    SafeCallback(AdEvent::mediation_inited);
    QXLog::Debug(TAG, fmt::format("showGDPR:{},sdkConfiguration.ConsentDialogState:{}", BoolText(showGDPR),
                                  QX::ToString(sdkConfiguration.consentDialogState)));
    if (sdkConfiguration.consentDialogState == MediationConsentDialogState::Applies && showGDPR) {
        DelayCallback(0, [this] {
            // Tested again because StopSdk may have run between the scheduling and this call.
            if (sdk) sdk->ShowConsentDialog();
            if (sendAnalyticsEvent) sendAnalyticsEvent("Set_Max_GDPR");
        });
    }
}

void AdMaxM::SetMute() {
    if (sdk) sdk->SetMuted(true);
}

void AdMaxM::ShowMediationDebugger() {
    if (sdk) sdk->ShowMediationDebugger();
}

// ---- requests and shows ----

void AdMaxM::OnRequestInterstitial() {
    ReqMaxInterstitial();
}

void AdMaxM::OnRequestVideo() {
    ReqMaxVideo();
}

void AdMaxM::OnRequestBanner() {
    ReqMaxBanner();
}

void AdMaxM::ReqMaxInterstitial() {
    // Without an id no request is made and no event is raised; the log line is the only trace.
    if (idInterstitail.empty()) {
        DebugLog("interstitial id empty.");
        return;
    }
    if (sdk) sdk->LoadInterstitial(idInterstitail);
}

void AdMaxM::ReqMaxVideo() {
    if (idVideo.empty()) {
        DebugLog("rewardvideo id empty.");
        return;
    }
    if (sdk) sdk->LoadRewardedAd(idVideo);
}

void AdMaxM::ReqMaxBanner() {
    if (idBanner.empty()) {
        DebugLog("banner id empty.");
        return;
    }
    if (!sdk) return;
    // Every position other than Top ends up at the bottom centre.
    sdk->CreateBanner(idBanner, bannerPosition == AdBannerPosition::Top
                                    ? MediationBannerPosition::TopCenter
                                    : MediationBannerPosition::BottomCenter);
    // Addressed by unit id, so it comes after the banner with that id has been created.
    sdk->SetBannerBackgroundColor(idBanner, TRANSPARENT);
}

void AdMaxM::ShowBanner() {
    if (sdk && !idBanner.empty()) sdk->ShowBanner(idBanner);
}

void AdMaxM::HideBanner() {
    if (sdk && !idBanner.empty()) sdk->HideBanner(idBanner);
}

bool AdMaxM::IsInterstitalLoaded() {
    // False while the id is empty, so the SDK is never asked about a unit that was not configured.
    return sdk && !idInterstitail.empty() && sdk->IsInterstitialReady(idInterstitail);
}

bool AdMaxM::IsVideoLoaded() {
    return sdk && !idVideo.empty() && sdk->IsRewardedAdReady(idVideo);
}

void AdMaxM::ShowInterstitial() {
    if (sdk && !idInterstitail.empty()) sdk->ShowInterstitial(idInterstitail);
}

void AdMaxM::ShowRewardedVideo() {
    if (sdk && !idVideo.empty()) sdk->ShowRewardedAd(idVideo);
}

// ---- interstitial notifications ----

void AdMaxM::OnInterstitialLoaded(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {
    DebugLog("interstitial OnAdLoaded:");
    // A successful load ends the run of failures, so the count starts from zero at the next one.
    // The stamp below records when this ad arrived.
    interstitialRetry = 0;
    interstitialStamp = UnixNow();
    SafeCallback(AdEvent::interstitial_loaded);
}

void AdMaxM::OnInterstitialLoadFailed(const std::string& /*adUnitId*/, const MediationError& error) {
    // The failure is handed to the base class before it is asked whether another try is allowed. A
    // failed load waits for the retry interval, whereas a closed ad or a failed show asks for the
    // next ad with no delay.
    OnIntiLoadFailed(error.message);
    if (CanRetryIntiReq())
        DelayCallback(static_cast<float>(GetRetryInterval()), [this] { RequestInterstitial(); });
}

void AdMaxM::OnInterstitialDisplayed(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {
    DebugLog("interstitial OnAdOpening:");
    SafeCallback(AdEvent::interstitial_opened);
}

void AdMaxM::OnInterstitialDisplayFailed(const std::string& /*adUnitId*/, const MediationError& error,
                                         const MediationAdInfo& /*info*/) {
    DebugLog("interstitial OnAdDisplayFailed: " + error.message);
    // Told to the scheduler, so the close callback runs and ads on resume come back.
    SafeCallback(AdEvent::interstitial_show_failed);
    DelayCallback(0, [this] { RequestInterstitial(); });
}

void AdMaxM::OnInterstitialClicked(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {
    DebugLog("interstitial Click:");
    SafeCallback(AdEvent::interstitial_click);
}

void AdMaxM::OnInterstitialHidden(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {
    DebugLog("interstitial Close:");
    SafeCallback(AdEvent::interstitial_closed);
    // The shown ad is used up, so the next one is requested at once, after the close event has
    // been raised.
    DelayCallback(0, [this] { RequestInterstitial(); });
}

void AdMaxM::OnInterstitialRevenuePaid(const std::string& adUnitId, const MediationAdInfo& info) {
    SendEventRevenuePaidEvent(adUnitId, info);
}

// ---- rewarded notifications ----

void AdMaxM::OnRewardedLoaded(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {
    DebugLog("rewardvideo OnAdLoaded:");
    rewardVideoRetry = 0;
    rewardedVideoStamp = UnixNow();
    SafeCallback(AdEvent::rewardvideo_loaded);
}

void AdMaxM::OnRewardedLoadFailed(const std::string& /*adUnitId*/, const MediationError& error) {
    OnRewardVideoFailed(error.message);
    if (CanRetryVideoReq()) DelayCallback(static_cast<float>(GetRetryInterval()), [this] { RequestVideo(); });
}

void AdMaxM::OnRewardedDisplayed(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {
    // Cleared at each opening, so a grant left over from an earlier video cannot pay for this one.
    getReward = false;
    DebugLog("rewardvideo OnAdOpening:");
    SafeCallback(AdEvent::rewardvideo_opened);
}

void AdMaxM::OnRewardedDisplayFailed(const std::string& /*adUnitId*/, const MediationError& error,
                                     const MediationAdInfo& /*info*/) {
    // A video that never appeared must not leave a grant behind for the next close.
    getReward = false;
    DebugLog("rewardvideo OnAdDisplayFailed: " + error.message);
    // Told to the scheduler, so the waiting result callback hears false.
    SafeCallback(AdEvent::rewardvideo_show_failed);
    DelayCallback(0, [this] { RequestVideo(); });
}

void AdMaxM::OnRewardedClicked(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {
    DebugLog("rewardvideo Click:");
    SafeCallback(AdEvent::rewardvideo_click);
}

void AdMaxM::OnRewardedReceivedReward(const std::string& /*adUnitId*/, const MediationReward& /*reward*/,
                                      const MediationAdInfo& /*info*/) {
    DebugLog("rewardvideo OnAdRewarded:");
    // Only noted here; the reward is reported when the video closes, in OnRewardedHidden.
    getReward = true;
}

void AdMaxM::OnRewardedHidden(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {
    // The flag is read inside the delayed step, not at the notification, so a grant that arrives
    // just after the close still counts if it comes before this step runs.
    DelayCallback(0, [this] {
        DebugLog("rewardvideo OnAdClosed:");
        // Reads and clears the flag in one atomic step, so one grant is reported once. With a
        // reward the scheduler hears finished, then closed; a video left early gives false here
        // and only closed is raised.
        if (getReward.exchange(false)) SafeCallback(AdEvent::rewardvideo_finished);
        SafeCallback(AdEvent::rewardvideo_closed);
        RequestVideo();
    });
}

void AdMaxM::OnRewardedRevenuePaid(const std::string& adUnitId, const MediationAdInfo& info) {
    SendEventRevenuePaidEvent(adUnitId, info);
}

// ---- banner notifications ----

void AdMaxM::OnBannerLoaded(const std::string& adUnitId, const MediationAdInfo& /*info*/) {
    DebugLog("banner OnAdLoaded:" + adUnitId);
    bannerRetry = 0;
    // IsBannerLoaded answers from this flag, which stays true until a later load fails.
    bannerLoaded = true;
    SafeCallback(AdEvent::banner_loaded);
}

void AdMaxM::OnBannerLoadFailed(const std::string& /*adUnitId*/, const MediationError& error) {
    DebugLog("RequestBanner OnAdFailedToLoad error: " + error.message);
    // Lowered before the event is raised, so a handler asking IsBannerLoaded already gets false.
    bannerLoaded = false;
    SafeCallback(AdEvent::banner_failed);
    ++bannerRetry;
}

void AdMaxM::OnBannerClicked(const std::string& /*adUnitId*/, const MediationAdInfo& /*info*/) {
    DebugLog("banner Click:");
    SafeCallback(AdEvent::banner_click);
}

void AdMaxM::OnBannerExpanded(const std::string& adUnitId, const MediationAdInfo& /*info*/) {
    // Expanding and collapsing are only logged; the scheduler gets no event for them.
    DebugLog("banner Expanded:" + adUnitId);
}

void AdMaxM::OnBannerCollapsed(const std::string& adUnitId, const MediationAdInfo& /*info*/) {
    DebugLog("banner Collapsed:" + adUnitId);
}

void AdMaxM::OnBannerRevenuePaid(const std::string& adUnitId, const MediationAdInfo& info) {
    SendEventRevenuePaidEvent(adUnitId, info);
}

// ---- paid impressions ----

void AdMaxM::SendEventRevenuePaidEvent(const std::string& adUnitId, const MediationAdInfo& adInfo) {
    // The messenger is the main thread's: notifications from the SDK's thread go over first.
    DelayCallback(0, [adUnitId, adInfo] {
        // Works on copies of the unit id and the ad information, because the references passed in
        // may end with the notification, before this step runs.
        Messenger::Broadcast<std::string, MediationAdInfo>(Msg_AdAdMax_OnPaidEvent, adUnitId, adInfo);
    });
}

}  // namespace QX
