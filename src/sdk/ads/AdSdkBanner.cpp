// SPDX-License-Identifier: MIT
// The scheduler's banners, pause and resume, orientation and adapter switches.
#include <fmt/format.h>

#include "sdk/ads/AdSdk.h"
#include "sdk/ads/BoolText.h"
#include "sdk/ads/RateController.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/Messenger.h"

namespace QX {

// Chooses the adapter whose banner is on screen and passes pause, orientation and mute changes on.
// DoShowBanner goes through the configuration, rating, remove-ad and game checks, then makes the
// best loaded adapter currentBanner. isShowBanner records that a banner was shown and not called
// off since, which lets AutoShowBanner refresh it even when automatic banners are off. The rating
// check counts a missing RateController as not rated.
bool AdSdk::HeldUntilRated() {
    if (!AdConfig::Instance()->adAfterRate) return false;
    const RateController* rate = RateController::Instance();
    return rate == nullptr || !rate->rated();
}

// ---- banners ----

void AdSdk::ShowBanner() {
    DoShowBanner();
}

void AdSdk::HideBanner() {
    // Withdraws the wish for a banner as well as the view. With automatic banners on, the next
    // AutoShowBanner call still brings one back.
    isShowBanner = false;
    DoHideBanner();
}

void AdSdk::AutoShowBanner() {
    if (isAutoShowBanner || isShowBanner) DoShowBanner();
}

void AdSdk::DoShowBanner() {
    const AdConfig& config = *AdConfig::Instance();
    if (!config.showBanner || HeldUntilRated() || IsRemoveAd() || !CanShowBanner()) return;

    // The highest priority wins; on a tie the earlier adapter.
    AdBase* chosen = nullptr;
    for (const AdItem& item : adList) {
        AdBase& ad = *item.ad;
        if (!ad.IsBannerLoaded()) continue;
        DebugLog(fmt::format(" ad = {}, IsBannerLoaded = True, priority = {}", item.name, ad.priorityBanner));
        if (chosen == nullptr || ad.priorityBanner > chosen->priorityBanner) chosen = &ad;
    }
    if (chosen == nullptr) return;
    if (currentBanner != nullptr && currentBanner->ToString() != chosen->ToString()) {
        DebugLog("Hide Current banner : " + currentBanner->ToString());
        // Also empties currentBanner and reports false, so a swap gives bannerStateCallback false
        // first and then the new banner's state.
        DoHideBanner();
    }
    DebugLog("Refresh banner!");
    currentBanner = chosen;
    currentBanner->ShowBanner();
    isShowBanner = true;
    SafeShowBannerStateCallback();
    Messenger::Broadcast<AdBase&, AdEvent>(MESSAGE_ADSDK_EVENT, *currentBanner, AdEvent::banner_show);
}

void AdSdk::DoHideBanner() {
    // Reported even when no banner was up, so the game can get false several times in a row.
    if (bannerStateCallback) bannerStateCallback(false);
    if (currentBanner == nullptr) return;
    currentBanner->HideBanner();
    currentBanner = nullptr;
}

bool AdSdk::CanShowBanner() {
    const bool answer = !checkShowBannerCallback || checkShowBannerCallback();
    DebugLog(fmt::format("CanShowBanner : {}", BoolText(answer)));
    return answer;
}

void AdSdk::SafeShowBannerStateCallback() {
    if (!bannerStateCallback) return;
    bannerStateCallback(currentBanner != nullptr && currentBanner->IsBannerLoaded());
}

// ---- pause, orientation, adapters ----

void AdSdk::OnApplicationPause(bool pauseStatus) {
    if (!isAdInited) return;
    if (pauseStatus)
        OnPause();
    else
        OnResume();
    // Adapters are told last: by then pauseDT is set, or the resume ad has been chosen.
    for (AdItem& item : adList) item.ad->OnPause(pauseStatus);
}

void AdSdk::OnPause() {
    pauseDT = Now();
}

void AdSdk::SetOrientation(bool landscape, bool hideBanner, bool forceReqAd, float delay) {
    isLandscape = landscape;
    DebugLog(fmt::format("SetOrientation isLandscape:{},force:{}hideBanner:{}", BoolText(landscape),
                         BoolText(forceReqAd), BoolText(hideBanner)));
    if (hideBanner) {
        isShowBanner = false;
        DoHideBanner();
    }
    // isAdInited is tested now, not when the delay ends: a call made before the set-up asks for
    // nothing, and the set-up's own first requests follow anyway.
    if (forceReqAd && isAdInited) DelayCallback(delay, [this] { StartReqAds(); });
}

void AdSdk::SetMute() {
    for (AdItem& item : adList) item.ad->SetMute();
}

void AdSdk::SetAdItemActive(std::string_view adItemName, bool active) {
    if (AdBase* ad = FindAd(adItemName)) ad->SetActive(active);
}

bool AdSdk::IsMuteAd() {
    return adIsMuteCallback && adIsMuteCallback();
}

bool AdSdk::IsRemoveAd() {
    return isRemoveAdCallback && isRemoveAdCallback();
}

void AdSdk::SetShowResumeAdState(bool value) {
    canShowResumeAd = value;
    DebugLog(fmt::format("SetShowResumeAdState:{}", BoolText(value)));
}

}  // namespace QX
