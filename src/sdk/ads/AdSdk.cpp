// SPDX-License-Identifier: MIT
// The scheduler's start-up and its event path. Sections: basics · start-up · set-ups ·
// events · delayed callbacks.
#include "sdk/ads/AdSdk.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "sdk/ads/AdSelfBase.h"
#include "sdk/ads/ObjectWatch.h"
#include "sdk/ads/PackageInstalledUtils.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/AdUtils.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/QXLog.h"

namespace QX {

namespace {

// Brings the ad adapters up once the configuration has arrived, then turns their events into
// messages, callbacks and banner refreshes. Init stores the canvas and the factory and starts a
// task that polls for the configuration; that task runs one of two set-ups, which fill adList.
// Adapter events go through adEventsQueue, and Update runs them on the main thread, where
// FireEvent does the work. Without mediation the first requests follow the set-up at once; with it
// they wait for a mediation_inited event. adList owns the adapters, while currentBanner and
// selfAdWrapper only borrow from it.
constexpr std::string_view SELF_AD_NAME = "own";

}  // namespace

std::string_view ToString(AdSdkError error) {
    switch (error) {
        case AdSdkError::undefine:
            return "undefine";
        case AdSdkError::fetch_remoteconfig_error:
            return "fetch_remoteconfig_error";
        case AdSdkError::interstitial_show_nofill:
            return "interstitial_show_nofill";
        case AdSdkError::rewardvideo_show_nofill:
            return "rewardvideo_show_nofill";
        case AdSdkError::rewardinti_show_nofill:
            return "rewardinti_show_nofill";
    }
    return "undefine";
}

// ---- basics ----

AdSdk::AdSdk() : randomInt(&AdUtils::GetRandomInt), mainThread(std::this_thread::get_id()) {}

AdSdk::~AdSdk() {
    // Adapters stop their network threads here, while the queue they write to still exists.
    currentBanner = nullptr;
    selfAdWrapper = nullptr;
    adList.clear();
    ObjectWatch::Forget(adBreakObj);
    ObjectWatch::Forget(canvasGo);
}

void AdSdk::Awake() {
    // The constructor may have run on another thread, and DelayCallback relies on this id to tell
    // whether it can start a task directly.
    mainThread = std::this_thread::get_id();
}

void AdSdk::DebugLog(std::string_view text) const {
    QXLog::Debug(TAG, fmt::format("[3051] {}", text));
}

double AdSdk::Now() const {
    return GetEngine().GetClock().RealtimeSinceStartup();
}

int AdSdk::Draw(int max) {
    if (max <= 0) return 0;
    const int r = randomInt ? randomInt(max) : AdUtils::GetRandomInt(max);
    // The clamp keeps the range 0 .. max-1 whatever randomInt returns: a replacement that answers
    // 5 for a max of 5 gives 4.
    return std::clamp(r, 0, max - 1);
}

AdBase* AdSdk::FindAd(std::string_view name) const {
    for (const AdItem& item : adList)
        if (item.name == name) return item.ad.get();
    return nullptr;
}

// ---- start-up ----

void AdSdk::Init(engine::Object* go, AdCreateAdItemCallback item, bool autoShowBanner) {
    if (go != nullptr)
        ObjectWatch::Watch(*go, canvasGo);
    else
        ObjectWatch::Forget(canvasGo);
    // Replaced on every call, so a second Init made while the configuration is still awaited
    // decides which factory the set-up uses.
    createAdItemCallback = std::move(item);
    isAutoShowBanner = autoShowBanner;
    if (!isInited) {
        isInited = true;
        // A resume that comes without an earlier pause measures its absence from here.
        pauseDT = Now();
        StartTask(WaitForConfig());
        return;
    }
    DebugLog("AdSdk Already init ads!");
    for (AdItem& entry : adList) entry.ad->ChangeParent(go);
}

engine::Task AdSdk::WaitForConfig() {
    int polls = 0;
    while (true) {
        const AdConfig* config = AdConfig::Instance();
        // Tested before the first wait, so a configuration that is already there costs no delay.
        // The instance is fetched anew for each poll because it can still be null.
        if (config != nullptr && config->ready) break;
        co_await engine::Seconds(CONFIG_POLL_SECONDS);
        if (++polls == CONFIG_ERROR_POLLS)
            Messenger::Broadcast<AdSdkError>(MESSAGE_ADSDK_ERROR_EVENT, AdSdkError::fetch_remoteconfig_error);
    }
    QXLog::IntegrationLog("Init...AdSdk...");
    // Comes before the version test, so a version that skip_version turns off is still redirected.
    ForceRedirect();

    const AdConfig& config = *AdConfig::Instance();
    const std::string version(GetEngine().GetPlatform().Version());
    if (config.skip_version == version) {
        DebugLog(fmt::format("Application.version: {}, con version: {}", version, config.skip_version));
        co_return;
    }
    if (config.IsMediationOpen()) {
        QXLog::IntegrationLog("Init...AdSdk, DoInitMediationAds");
        DoInitMediationAds();
    } else {
        QXLog::IntegrationLog("Init...AdSdk, DoInitAds");
        DoInitAds();
    }
}

void AdSdk::ForceRedirect() {
    const AdConfig& config = *AdConfig::Instance();
    if (config.force_redirect != 1 || config.redirect_url.empty()) return;
    const std::string id = AdUtils::GetUrlParameter(config.redirect_url, "id");
    if (PackageInstalledUtils::IsInstalled(id)) return;
    // The opener takes http(s) addresses only; anything else is refused and logged.
    GetEngine().GetPlatform().OpenUrl(AdUtils::UrlUnescape(config.redirect_url));
}

// ---- set-ups ----

AdBase* AdSdk::Keep(std::string name, std::unique_ptr<AdBase> ad) {
    AdBase* kept = ad.get();
    for (AdItem& item : adList) {
        if (item.name != name) continue;
        // The assignment below destroys the earlier adapter, so the wrapper must not go on
        // pointing to it. Both set-ups call AdoptSelfAd first, so by now the wrapper normally
        // points to the new adapter and is kept.
        if (static_cast<AdBase*>(selfAdWrapper) == item.ad.get()) selfAdWrapper = nullptr;
        item.ad = std::move(ad);
        return kept;
    }
    adList.push_back({std::move(name), std::move(ad)});
    return kept;
}

void AdSdk::AdoptSelfAd(const std::string& name, AdBase* ad) {
    if (name != SELF_AD_NAME) return;
    ParseRecommendOpt();
    selfAdWrapper = dynamic_cast<AdSelfBase*>(ad);
    if (ad != nullptr && selfAdWrapper == nullptr)
        DebugLog("the self-promotion adapter is not an AdSelfBase; its campaigns are not offered.");
    showSelfAd = true;
}

void AdSdk::InitAdapter(AdBase& ad) {
    // The adapter has its scheduler before its own Init runs. The handler only queues, so an event
    // raised inside Init waits for Update and never interrupts the set-up loop.
    ad.SetScheduler(this);
    ad.Init(canvasGo, [this](AdBase* from, AdEvent adEvent) { OnAdEvent(from, adEvent); });
}

void AdSdk::DoInitAds() {
    if (!createAdItemCallback) {
        QXLog::IntegrationLog("Init...AdSdk Error! createAdItem is null");
        return;
    }
    const std::vector<std::string> names = AdConfig::Instance()->providers;
    for (const std::string& name : names) {
        std::unique_ptr<AdBase> ad = createAdItemCallback(name);
        if (!ad) continue;
        if (ad->IsMediationClass()) {
            DebugLog(fmt::format("DoInitAds skips the mediation adapter {} while mediation is off.", name));
            continue;
        }
        AdoptSelfAd(name, ad.get());
        ad->SetBannerPosition(BANNER_POSITION);
        InitAdapter(*Keep(name, std::move(ad)));
    }
    isAdInited = true;
    Messenger::Broadcast(MESSAGE_ADSDK_ADITEMS_READY);
    QXLog::IntegrationLog(fmt::format("Init...AdSdk, AdItems Ready. count:{}", adList.size()));
    StartReqAds();
}

void AdSdk::DoInitMediationAds() {
    if (!createAdItemCallback) {
        QXLog::IntegrationLog("Init...AdSdk Error! createAdItem is null");
        return;
    }
    std::vector<AdBase*> waterfall;
    std::vector<AdBase*> mediation;
    const std::vector<std::string> names = AdConfig::Instance()->mediation_providers;
    for (const std::string& name : names) {
        std::unique_ptr<AdBase> ad = createAdItemCallback(name);
        // Runs before the null test: listing the self-promotion name switches showSelfAd on and
        // reads the recommendations even when the factory makes no adapter for it.
        AdoptSelfAd(name, ad.get());
        if (!ad) continue;
        ad->SetBannerPosition(BANNER_POSITION);
        // A repeated name replaces the earlier adapter, which then is not initialised either.
        if (AdBase* replaced = FindAd(name)) {
            // Erased before Keep destroys the replaced adapter; otherwise the loops below would
            // initialise a dangling pointer.
            std::erase(waterfall, replaced);
            std::erase(mediation, replaced);
        }
        const bool isMediation = ad->IsMediationClass();
        AdBase* kept = Keep(name, std::move(ad));
        (isMediation ? mediation : waterfall).push_back(kept);
    }
    for (AdBase* ad : waterfall) {
        InitAdapter(*ad);
        DebugLog("DoInitMediationAds waterfall adList : " + ad->ToString());
    }
    for (AdBase* ad : mediation) {
        InitAdapter(*ad);
        DebugLog("DoInitMediationAds mediation adList : " + ad->ToString());
    }
    // No requests start here, unlike in DoInitAds: FireEvent calls StartReqAds at the first
    // mediation_inited event.
    isAdInited = true;
    QXLog::IntegrationLog(fmt::format("Init...AdSdk, AdItems Ready. mediation count:{}", mediation.size()));
    Messenger::Broadcast(MESSAGE_ADSDK_ADITEMS_READY);
}

void AdSdk::StartReqAds() {
    for (AdItem& item : adList) {
        AdBase& ad = *item.ad;
        // Mute goes ahead of the requests. The callback is asked again for each adapter and in
        // each later round, but a false answer leaves an adapter as it is.
        if (adIsMuteCallback && adIsMuteCallback()) ad.SetMute();
        ad.RequestBanner();
        ad.RequestInterstitial();
        ad.RequestVideo();
        ad.RequestRVInti();
    }
    // From now on a show that finds no adapter reports a no-fill error; before the first requests
    // it stays silent.
    isRequestAd = true;
}

// ---- events ----

void AdSdk::OnAdEvent(AdBase* ad, AdEvent adEvent) {
    // The pointer is only compared by address until it is found in adList, so the skip message
    // names the event and not the adapter. A null adapter passes through to FireEvent, which logs
    // it.
    ExecuteInUpdate([this, ad, adEvent] {
        // An adapter replaced since it raised the event is gone: skip its event.
        if (ad != nullptr && std::none_of(adList.begin(), adList.end(),
                                          [ad](const AdItem& item) { return item.ad.get() == ad; })) {
            DebugLog(fmt::format("FireEvent skipped, adapter gone, event:{}", ToString(adEvent)));
            return;
        }
        FireEvent(ad, adEvent);
    });
}

void AdSdk::ExecuteInUpdate(std::function<void()> action) {
    adEventsQueue.Push(std::move(action));
}

void AdSdk::Update() {
    if (adEventsQueue.Empty()) return;
    // TakeAll empties the queue before the first action runs, so an action queued by a handler
    // waits for the next Update instead of lengthening this loop.
    for (auto& action : adEventsQueue.TakeAll()) {
        // One failing handler (a listener of the wrong signature) must not lose the others.
        try {
            action();
        } catch (const std::exception& e) {
            QXLog::Error(TAG, fmt::format("[3051] ad event action failed: {}", e.what()));
        }
    }
}

void AdSdk::TrackShowing(AdEvent adEvent) {
    switch (adEvent) {
        case AdEvent::interstitial_opened:
            ++shownInterstitials;
            showing = ShowingAd::Interstitial;
            break;
        case AdEvent::rewardvideo_opened:
            ++shownRewardedVideos;
            showing = ShowingAd::Rewarded;
            break;
        case AdEvent::rvinterstitial_opened:
            showing = ShowingAd::RewardedInterstitial;
            break;
        case AdEvent::interstitial_closed:
        case AdEvent::interstitial_show_failed:
        case AdEvent::rewardvideo_closed:
        case AdEvent::rewardvideo_show_failed:
        case AdEvent::rvinterstitial_closed:
        case AdEvent::rvinterstitial_show_failed:
            showing = ShowingAd::None;
            break;
        default:
            break;
    }
}

void AdSdk::CallInterstitialClose() {
    // Emptied before the call, so the callback can start another interstitial and leave its own
    // callback in the slot; clearing afterwards would wipe that one.
    const Callback<> callback = std::move(interstitialCloseCallback);
    interstitialCloseCallback.Clear();
    if (callback) callback();
}

void AdSdk::CallRewardedVideo(bool value) {
    // Taken out first, as in CallInterstitialClose. This also keeps the result single: after the
    // finished event has delivered true, a closed event finds the slot empty and its false goes
    // nowhere.
    const Callback<bool> callback = std::move(rewardedVideoCallback);
    rewardedVideoCallback.Clear();
    if (callback) callback(value);
}

void AdSdk::FireEvent(AdBase* ad, AdEvent adEvent) {
    if (ad == nullptr) {
        DebugLog("FireEvent Error ad is null!");
        return;
    }
    DebugLog(fmt::format("FireEvent:{},event:{}", ad->ToString(), ToString(adEvent)));
    // Listeners hear the event before TrackShowing runs, so Showing() still gives them the earlier
    // state, while the callbacks below see the new one.
    Messenger::Broadcast<AdBase&, AdEvent>(MESSAGE_ADSDK_EVENT, *ad, adEvent);
    TrackShowing(adEvent);
    switch (adEvent) {
        case AdEvent::banner_loaded:
            AutoShowBanner();
            break;
        case AdEvent::interstitial_closed:
        case AdEvent::interstitial_show_failed:
            CallInterstitialClose();
            AutoShowBanner();
            SetShowResumeAdState(true);
            break;
        case AdEvent::rewardvideo_failed:
            CallRewardedVideo(false);
            break;
        case AdEvent::rewardvideo_finished:
            // An empty slot means the video was started without a callback or its result has
            // already been given; the message tells the game instead.
            if (rewardedVideoCallback)
                CallRewardedVideo(true);
            else
                Messenger::Broadcast(MESSAGE_REWARDED_VIDEO_COMPLETE);
            AutoShowBanner();
            break;
        case AdEvent::rewardvideo_show_failed:
        case AdEvent::rewardvideo_closed:
            CallRewardedVideo(false);
            SetShowResumeAdState(true);
            break;
        case AdEvent::rvinterstitial_show_failed:
            OnRewardInterstitialCallback(false);
            SetShowResumeAdState(true);
            break;
        case AdEvent::rvinterstitial_finished:
            OnRewardInterstitialCallback(true);
            break;
        case AdEvent::rvinterstitial_closed:
            AutoShowBanner();
            SetShowResumeAdState(true);
            break;
        case AdEvent::mediation_inited:
            // Several mediation adapters may report; only the first report starts the requests,
            // and those go to the waterfall adapters too.
            if (!isMediationInited && ad->IsMediationClass()) {
                isMediationInited = true;
                StartReqAds();
            }
            break;
        default:
            break;
    }
}

// ---- delayed callbacks ----

void AdSdk::DelayCallback(float delay, Callback<> callback) {
    if (OnMainThread()) {
        StartTask(DoDelayCallback(delay, std::move(callback)));
        return;
    }
    ExecuteInUpdate(
        [this, delay, callback = std::move(callback)] { StartTask(DoDelayCallback(delay, callback)); });
}

// The parameters are taken by value because they then live in the coroutine's frame; a reference
// could dangle once DelayCallback has returned. A delay of 0 or less still waits a frame, so the
// callback never runs inside the DelayCallback call itself.
engine::Task AdSdk::DoDelayCallback(float delay, Callback<> callback) {
    if (delay > 0)
        co_await engine::Seconds(delay);
    else
        co_await engine::NextFrame();
    if (callback) callback();
}

}  // namespace QX
