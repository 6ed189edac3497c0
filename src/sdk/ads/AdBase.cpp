// SPDX-License-Identifier: MIT
#include "sdk/ads/AdBase.h"

#include <fmt/format.h>

#include <array>

#include "sdk/ads/AdSdk.h"
#include "sdk/ads/BoolText.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/QXLog.h"

namespace QX {

namespace {

// Carries the shared half of an ad adapter: it reads ids, priorities and retry limits from the
// configuration, decides whether a request may go out, and reports events to one callback. Init
// must come before requests, since priorities start at 0 and a format without a positive priority
// is refused. A permitted request raises its event and then calls the adapter's virtual hook; the
// failure handlers raise the matching event and advance the retry counters. The configuration is
// looked up afresh at each use and may be null, in which case requests do nothing.
AdConfig* Config() {
    return AdConfig::Instance();
}

}  // namespace

// The enum value is the index into the table, so the names must stay in enum order: 13 gives
// "rewardvideo_request". A value past the end gives "undefined", and so does a negative one, which
// turns into a huge index when cast.
std::string_view ToString(AdBase::AdEvent adEvent) {
    static constexpr std::array<std::string_view, 33> names = {
        "banner_request",
        "banner_loaded",
        "banner_failed",
        "banner_click",
        "banner_show",
        "interstitial_request",
        "interstitial_loaded",
        "interstitial_failed",
        "interstitial_opened",
        "interstitial_click",
        "interstitial_closed",
        "interstitial_show_success",
        "interstitial_show_failed",
        "rewardvideo_request",
        "rewardvideo_loaded",
        "rewardvideo_failed",
        "rewardvideo_click",
        "rewardvideo_opened",
        "rewardvideo_finished",
        "rewardvideo_show_failed",
        "rewardvideo_closed",
        "rvinterstitial_request",
        "rvinterstitial_loaded",
        "rvinterstitial_failed",
        "rvinterstitial_opened",
        "rvinterstitial_show_failed",
        "rvinterstitial_finished",
        "rvinterstitial_closed",
        "rectangle_request",
        "rectangle_loaded",
        "rectangle_failed",
        "mediation_inited",
        "banner_is_show",
    };
    const auto index = static_cast<std::size_t>(adEvent);
    return index < names.size() ? names[index] : "undefined";
}

std::string_view ToString(AdBannerPosition position) {
    switch (position) {
        case AdBannerPosition::Top:
            return "Top";
        case AdBannerPosition::Bottom:
            return "Bottom";
        case AdBannerPosition::Custom:
            return "Custom";
    }
    // Reached only by a value outside the enum, for instance one cast from an integer.
    return "Bottom";
}

// OnInit comes last so that the adapter's own setup already finds its callback, parent, priorities
// and ids in place.
void AdBase::Init(engine::Object* go, EventCallback callback) {
    SetDefaultValue(go, std::move(callback));
    SetActive(true);
    GetAdIds();
    OnInit();
}

void AdBase::SafeCallback(AdEvent adEvent) {
    // The callback runs directly on the calling thread, before this returns.
    if (eventCallback) eventCallback(this, adEvent);
}

void AdBase::DebugLog(std::string_view text) const {
    if (debugLog) QXLog::Debug(TAG, fmt::format("{} {}", ToString(), text));
}

void AdBase::SetDefaultValue(engine::Object* go, EventCallback callback) {
    // Without a configuration the retry settings keep their present values, initially 10 and 5.
    if (const AdConfig* config = Config()) {
        retryInterval = config->retry_interval;
        retryTimes = config->retry_times;
    }
    eventCallback = std::move(callback);
    goParent = go;
    // Clearing the counters gives the adapter its full number of retries again.
    bannerRetry = 0;
    interstitialRetry = 0;
    rewardVideoRetry = 0;
    rvintiRetry = 0;
    bannerLoaded = false;
    interstitialLoaded = false;
    rvintiLoaded = false;
}

// Switching off works purely through the priorities: at 0 the request methods return early.
// Switching on reads them again from the configuration.
void AdBase::SetActive(bool active) {
    DebugLog(fmt::format("SetActive {}", BoolText(active)));
    if (active) {
        GetPriority();
    } else {
        priorityBanner = priorityInterstitial = priorityVideo = priorityRectangle = priorityRVInti = 0;
    }
    DebugLog(fmt::format(
        "Priority priorityBanner:{}, priorityInterstitial:{}, priorityVideo:{}, priorityRectangle:{}, "
        "priorityRVInti:{}",
        priorityBanner, priorityInterstitial, priorityVideo, priorityRectangle, priorityRVInti));
}

void AdBase::GetPriority() {
    AdConfig* config = Config();
    if (config == nullptr) return;
    const std::string name = ToString();
    const auto read = [&](std::string_view group, std::string_view suffix, int& priority) {
        // The current priority is the default, so a missing option leaves it unchanged; after a
        // switch-off that means it stays 0.
        priority = AdConfig::GetOptAsInt(config->GetOpts(group), name + std::string(suffix), priority);
    };
    // The key is the adapter name plus a suffix: for "adbase", banner_opts is searched for
    // "adbase_b".
    read("banner_opts", "_b", priorityBanner);
    read("full_opts", "_f", priorityInterstitial);
    read("video_opts", "_v", priorityVideo);
    read("rect_opts", "_r", priorityRectangle);
    read("rfull_opts", "_rf", priorityRVInti);
}

// Ids come from a group named after the adapter, such as "adbase_ids" with the key "adbase_f" for
// interstitials. If the group is empty, ids and app key keep their earlier values.
void AdBase::GetAdIds() {
    AdConfig* config = Config();
    const std::string name = ToString();
    const OptionMap ids = config ? config->GetOpts(name + "_ids") : OptionMap{};
    if (ids.empty()) {
        DebugLog("GetAdIds get ad ids failed.");
        return;
    }
    const auto read = [&](std::string_view suffix, std::string& id) {
        id = AdConfig::GetOptAsString(ids, name + std::string(suffix), id);
    };
    read("_b", idBanner);
    read("_f", idInterstitail);
    read("_v", idVideo);
    read("_r", idRectangle);
    read("_rf", idRVInti);
    // Unlike the ids, a missing app key resets the field to empty.
    appKey = AdConfig::GetOptAsString(ids, "app_key", "");
    // The app key is left out of this line because it must not reach the log.
    QXLog::Info(TAG, fmt::format("AdIds idBanner:{},idInterstitail:{},idVideo:{},idRectangle:{},idRVInti:{}",
                                 idBanner, idInterstitail, idVideo, idRectangle, idRVInti));
}

void AdBase::RequestBanner() {
    const AdConfig* config = Config();
    // Checked on each call, so a changed switch or priority takes effect at the next request.
    if (config == nullptr || !config->showBanner || priorityBanner <= 0) return;
    // Raised before the hook, so listeners see the request ahead of its result even if the adapter
    // answers at once.
    SafeCallback(AdEvent::banner_request);
    OnRequestBanner();
}

void AdBase::RequestInterstitial() {
    const AdConfig* config = Config();
    if (config == nullptr || !config->showInterstitial || priorityInterstitial <= 0) return;
    SafeCallback(AdEvent::interstitial_request);
    OnRequestInterstitial();
}

void AdBase::RequestVideo() {
    const AdConfig* config = Config();
    if (config == nullptr || !config->showRewardedVideo || priorityVideo <= 0) return;
    SafeCallback(AdEvent::rewardvideo_request);
    OnRequestVideo();
}

void AdBase::RequestRVInti() {
    const AdConfig* config = Config();
    if (config == nullptr || !config->showRVInti || priorityRVInti <= 0) return;
    SafeCallback(AdEvent::rvinterstitial_request);
    OnRequestRVInti();
}

void AdBase::OnBannerLoadFailed(std::string_view error) {
    DebugLog(fmt::format("RequestBanner OnAdFailedToLoad error: {}", error));
    bannerLoaded = false;
    SafeCallback(AdEvent::banner_failed);
    ++bannerRetry;
}

// The event goes out before the count rises, so a handler sees only the earlier failures. With
// retryTimes at 5 and no reset, CanRetryIntiReq is true during the first five failure events and
// false from the sixth, when the counter reads 5.
void AdBase::OnIntiLoadFailed(std::string_view error) {
    DebugLog(fmt::format("interstitial OnAdFailedToLoad error: {}", error));
    interstitialLoaded = false;
    SafeCallback(AdEvent::interstitial_failed);
    ++interstitialRetry;
}

// There is no loaded flag to clear here: the class keeps none for rewarded video, and adapters
// report readiness through IsVideoLoaded.
void AdBase::OnRewardVideoFailed(std::string_view error) {
    DebugLog(fmt::format("rewardvideo OnAdFailedToLoad error: {}", error));
    SafeCallback(AdEvent::rewardvideo_failed);
    ++rewardVideoRetry;
}

void AdBase::DelayCallback(float delay, Callback<> callback) {
    // SetScheduler must have been called earlier; a callback dropped here is not kept for a
    // scheduler set later.
    if (scheduler == nullptr) {
        DebugLog("DelayCallback without a scheduler, dropped.");
        return;
    }
    scheduler->DelayCallback(delay, std::move(callback));
}

}  // namespace QX
