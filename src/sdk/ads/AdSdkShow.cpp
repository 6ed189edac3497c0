// SPDX-License-Identifier: MIT
// The scheduler's full-screen ads. Sections: weighted choice · interstitials · ad-break
// screen · rewarded videos · rewarded interstitials · readiness · ad on resume ·
// self-promotion hooks.
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdSelfBase.h"
#include "sdk/ads/BoolText.h"
#include "sdk/ads/ObjectWatch.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/AdUtils.h"
#include "sdk/core/Messenger.h"

namespace QX {

namespace {

// Chooses and starts interstitials, rewarded videos and rewarded interstitials, and decides what
// plays when the game resumes. A show passes its configuration checks, lets Pick draw a loaded
// adapter by priority, stores the caller's callback and switches the resume ad off before it calls
// the adapter. The outcome comes back as an adapter event, which uses up the callback and allows
// the resume ad again. Interstitials run in a task that can add a random delay and an ad-break
// screen. The configuration is read without a null test, so its instance must exist first.
const AdConfig& Config() {
    return *AdConfig::Instance();
}

// For the log only; the cooldown itself is measured with Now().
std::string WallTimeText() {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(std::time(nullptr)));
}

}  // namespace

// One weighted choice among the loaded adapters: each one taking part adds its priority to a
// running sum; the first whose sum reaches the draw (>=) or passes it (strict >) is chosen.
struct WeightedPick {
    bool (AdBase::*loaded)();
    int AdBase::*priority;
    // Matters for the >= rule: a leading adapter of priority 0 has a sum of 0 and would win a draw
    // of 0. Under the strict rule a priority of 0 adds nothing to the sum, so it cannot be the
    // first to pass the draw.
    bool needsPriority;  // a priority of 0 keeps the adapter out
    // With priorities 3 and 2 the sums are 3 and 5 and the draw is 0 to 4. Strict, draws 0 to 2
    // choose the first adapter and 3 and 4 the second; with >=, draws 0 to 3 choose the first and
    // only 4 the second.
    bool strict;
    const char* logLine;  // name, loaded, priority, running sum
};

// ---- interstitials ----

bool AdSdk::ShowSmartInterstitial(int times, const std::vector<std::string>& exclude) {
    return ShowSmartInterstitial(times, exclude, Callback<>{});
}

bool AdSdk::ShowSmartInterstitial(int times, const std::vector<std::string>& exclude, Callback<> afterClose) {
    const AdConfig& config = Config();
    if (!config.showInterstitial) return false;
    if (config.full_mode == AdConfig::FULL_MODE_CD) {
        if (latelyShowIntiDT) {
            const double seconds = Now() - *latelyShowIntiDT;
            DebugLog(fmt::format("ShowIntiCD now:{:.1f}", seconds));
            // With show_cd at 30, 29.5 seconds is refused and 30 is let through; 0 or less means
            // no cooldown. Interstitials started by ShowInterstitial directly restart the count as
            // well.
            if (config.show_cd > 0 && seconds < config.show_cd) return false;
        } else {
            DebugLog("ShowIntiCD now:none shown yet");
        }
    } else if (config.show_interval <= 0 || times % config.show_interval != 0) {
        // With show_interval at 3, times of 3 and 6 go on and 4 stops here; a times of 0 goes on
        // too.
        return false;
    }
    return ShowInterstitial(exclude, std::move(afterClose));
}

// True means that a show is under way, not that the ad is visible: the task calls the adapter
// after its delay. The new callback replaces one that is still waiting, which then never runs.
bool AdSdk::ShowInterstitial(const std::vector<std::string>& exclude, Callback<> afterClose) {
    const AdConfig& config = Config();
    if (!config.showInterstitial || HeldUntilRated() || IsRemoveAd()) return false;
    AdBase* ad = GetShowInterstitialItem(exclude);
    if (ad == nullptr) {
        if (isRequestAd)
            Messenger::Broadcast<AdSdkError>(MESSAGE_ADSDK_ERROR_EVENT, AdSdkError::interstitial_show_nofill);
        return false;
    }
    // Kept only for a show that starts: a refused request's callback would otherwise run at
    // the close of some later, unrelated interstitial.
    interstitialCloseCallback = std::move(afterClose);
    StartTask(DelayShowInterstitial(ad));
    return true;
}

AdBase* AdSdk::GetShowInterstitialItem(const std::vector<std::string>& exclude) {
    static constexpr WeightedPick pick{
        &AdBase::IsInterstitalLoaded, &AdBase::priorityInterstitial, true, false,
        "ad = {}, IsInterstitalLoaded = {}, InterstitalPriority = {}, total = {}"};
    return Pick(pick, exclude);
}

AdBase* AdSdk::Pick(const WeightedPick& pick, const std::vector<std::string>& exclude) {
    struct Candidate {
        AdBase* ad;
        int runningSum;
    };
    std::vector<Candidate> candidates;
    int total = 0;
    for (const AdItem& item : adList) {
        AdBase& ad = *item.ad;
        const bool loaded = (ad.*pick.loaded)();
        const int priority = ad.*pick.priority;
        const bool excluded = std::find(exclude.begin(), exclude.end(), item.name) != exclude.end();
        if (loaded && !excluded && (!pick.needsPriority || priority > 0)) {
            total += priority;
            candidates.push_back({&ad, total});
        }
        // The format comes from the pick, so fmt can check it only at run time. It must fit these
        // four arguments in this order; a placeholder too many throws.
        DebugLog(fmt::format(fmt::runtime(pick.logLine), item.name, BoolText(loaded), priority, total));
    }
    // The total covers only the adapters taking part. If it is 0 the draw is 0 too, and the strict
    // rule finds no sum above it, so the answer is null, as it is for an empty list.
    const int draw = Draw(total);
    for (const Candidate& c : candidates)
        if (pick.strict ? c.runningSum > draw : c.runningSum >= draw) return c.ad;
    return nullptr;
}

engine::Task AdSdk::DelayShowInterstitial(AdBase* ad) {
    const int delay = Config().show_delay;
    // A show_delay of 5 waits 0 to 4 whole seconds. The task holds a plain pointer across its
    // waits, so the adapter must stay in adList until the show has started.
    if (delay > 0) co_await engine::Seconds(static_cast<float>(Draw(delay)));
    bool breakShown = false;
    if (IsShowAdBreak(*ad)) {
        co_await SetAdBeakObjActive(true);
        breakShown = adBreakObj != nullptr;
        if (breakShown) co_await engine::Seconds(1);
    }
    SetShowResumeAdState(false);
    ad->ShowInterstitial();
    latelyShowIntiDT = Now();
    DebugLog("ShowIntiCD lately : " + WallTimeText());
    // The screen goes once the adapter has been asked to show, not when the interstitial closes.
    if (breakShown) co_await SetAdBeakObjActive(false);
}

bool AdSdk::IsShowAdBreak(const AdBase& ad) const {
    const std::string name = ad.ToString();
    // Entries match as parts of the adapter's ToString() text, not as the names in adList; an
    // empty entry matches every adapter.
    const auto& breaks = Config().adBreaks;
    return std::any_of(breaks.begin(), breaks.end(),
                       [&](const std::string& entry) { return name.find(entry) != std::string::npos; });
}

// ---- ad-break screen ----

engine::Object* AdSdk::GetAdBreakGameObj() {
    // Made on first use and then reused; the factory is asked again only while adBreakObj is null.
    // Without a canvas or a factory the answer is null and the interstitial runs without a break.
    if (adBreakObj == nullptr && adBreakItemCallback && canvasGo != nullptr) {
        if (engine::Object* made = adBreakItemCallback()) {
            made->SetParent(canvasGo);
            made->Transform().SetLocalPosition({0, 0});
            made->Transform().localScale = {1, 1};
            made->SetAsLastSibling();
            made->SetActive(false);
            ObjectWatch::Watch(*made, adBreakObj);
        }
    }
    return adBreakObj;
}

engine::Task AdSdk::SetAdBeakObjActive(bool active) {
    if (engine::Object* screen = GetAdBreakGameObj()) {
        screen->SetActive(active);
        if (active) screen->SetAsLastSibling();
    }
    co_await engine::NextFrame();
}

// ---- rewarded videos ----

void AdSdk::ShowRewardedVideo(Callback<bool> videoFinishCallback) {
    // Neither the rating hold nor IsRemoveAd is asked here, unlike in ShowInterstitial.
    if (!isInited || !Config().showRewardedVideo) return;
    if (AdBase* ad = GetShowRewardVideo()) {
        rewardedVideoCallback = std::move(videoFinishCallback);
        SetShowResumeAdState(false);
        ad->ShowRewardedVideo();
        return;
    }
    if (isRequestAd)
        Messenger::Broadcast<AdSdkError>(MESSAGE_ADSDK_ERROR_EVENT, AdSdkError::rewardvideo_show_nofill);
}

void AdSdk::ShowRewardedVideo() {
    ShowRewardedVideo(Callback<bool>{});
}

AdBase* AdSdk::GetShowRewardVideo() {
    static constexpr WeightedPick pick{&AdBase::IsVideoLoaded, &AdBase::priorityVideo, false, true,
                                       " ad = {}, IsVideoLoaded = {}, priority = {}, total = {}"};
    return Pick(pick, {});
}

// ---- rewarded interstitials ----

void AdSdk::ShowRewardInterstitial(Callback<bool> callback) {
    // Stored before any check, so a refusal below can answer false through the same slot.
    // ShowRewardedVideo differs: it drops the callback unheard when there is no video.
    rewardInterstitialCallback = std::move(callback);
    if (Config().showRVInti) {
        static constexpr WeightedPick pick{
            &AdBase::IsRVInterstitalLoaded, &AdBase::priorityRVInti, false, true,
            "Show Reward Interstitial ad = {}, IsRVInterstitalLoaded = {}, priority = {}, total = {}"};
        if (AdBase* chosen = Pick(pick, {})) {
            SetShowResumeAdState(false);
            chosen->ShowRewardedInterstitial();
            return;
        }
        if (isRequestAd)
            Messenger::Broadcast<AdSdkError>(MESSAGE_ADSDK_ERROR_EVENT, AdSdkError::rewardinti_show_nofill);
    }
    OnRewardInterstitialCallback(false);
}

void AdSdk::OnRewardInterstitialCallback(bool value) {
    const Callback<bool> callback = std::move(rewardInterstitialCallback);
    rewardInterstitialCallback.Clear();
    if (callback) callback(value);
}

bool AdSdk::IsRewardInterstitialReady() {
    return Config().showRVInti && std::any_of(adList.begin(), adList.end(), [](const AdItem& item) {
               return item.ad->IsRVInterstitalLoaded();
           });
}

// ---- readiness ----

bool AdSdk::IsVideoReady() {
    return Config().showRewardedVideo && GetVideoReadyCount() > 0;
}

int AdSdk::GetVideoReadyCount() {
    return static_cast<int>(std::count_if(adList.begin(), adList.end(),
                                          [](const AdItem& item) { return item.ad->IsVideoLoaded(); }));
}

bool AdSdk::IsRectangleReady() {
    if (!Config().showRectangle) {
        DebugLog("IsRectangleReady is showRectangle: false");
        return false;
    }
    if (HeldUntilRated()) {
        DebugLog("IsRectangleReady user not rated.");
        return false;
    }
    return std::any_of(adList.begin(), adList.end(),
                       [](const AdItem& item) { return item.ad->IsRectangleLoaded(); });
}

bool AdSdk::IsInterstitialReady() {
    // Must stay in step with ShowInterstitial and its pick: the same checks, and a priority above
    // 0. A caller that passes an exclude list can still be refused after a true answer here.
    if (!Config().showInterstitial || HeldUntilRated() || IsRemoveAd()) return false;
    return std::any_of(adList.begin(), adList.end(), [](const AdItem& item) {
        return item.ad->priorityInterstitial > 0 && item.ad->IsInterstitalLoaded();
    });
}

bool AdSdk::IsBannerReady() {
    if (!Config().showBanner) return false;
    return std::any_of(adList.begin(), adList.end(),
                       [](const AdItem& item) { return item.ad->IsBannerLoaded(); });
}

// ---- ad on resume ----

void AdSdk::OnResume() {
    DebugLog(fmt::format("OnResume canShowResumeAd: {}", BoolText(canShowResumeAd)));
    // Paused at 100 s and resumed at 280 s gives 3 minutes: a video_menu of 3 lets the ad play, 5
    // does not.
    const double minutes = (Now() - pauseDT) / 60.0;
    const AdConfig& config = Config();
    if (config.adResume <= 0 || !canShowResumeAd || minutes < config.video_menu) return;
    DebugLog(fmt::format("OnResume ts.TotalMinutes: {:.2f}, ready to play resume ad!", minutes));
    switch (config.adResume) {
        case 1:
            ShowInterstitial(std::vector<std::string>{}, Callback<>{});
            break;
        case 2:
            // Started without a callback, so a finished video is announced by
            // MESSAGE_REWARDED_VIDEO_COMPLETE, and its listeners hear of resume videos too.
            if (IsVideoReady())
                ShowRewardedVideo();
            else
                ShowInterstitial(std::vector<std::string>{}, Callback<>{});
            break;
        case 3:
            if (adOpenShowCallback) adOpenShowCallback();
            break;
        default:
            break;
    }
}

// ---- self-promotion hooks ----

bool AdSdk::IsScreenPortrait(const engine::Engine& engine) {
    const auto orientation = engine.GetScreenOrientation();
    return orientation == engine::ScreenOrientation::Portrait ||
           orientation == engine::ScreenOrientation::PortraitUpsideDown;
}

bool AdSdk::IsShowSelfAd() {
    // The game's answer overwrites the value set by AdoptSelfAd, and the last answer stays if the
    // callback is removed later.
    if (checkShowSelfAdCallback) showSelfAd = checkShowSelfAdCallback();
    return showSelfAd;
}

void AdSdk::ParseRecommendOpt() {
    const OptionMap opts = AdConfig::Instance()->GetOpts("recommend_ads");
    const int exe = AdConfig::GetOptAsInt(opts, "exe", 0);
    const std::string ids = AdConfig::GetOptAsString(opts, "ids", "");
    std::size_t pieces = 0;
    if (exe > 0 && !ids.empty()) {
        const auto parts = AdUtils::Split(ids, '/');
        pieces = parts.size();
        for (std::string_view id : parts) recommendAds.emplace_back(id);
    }
    DebugLog(fmt::format("ParseRecommendOpt recommendAds: {}, ids_str: {}, ids: {}", recommendAds.size(), ids,
                         pieces));
}

SelfAdCampaign* AdSdk::GetRecommendCampaign() {
    if (selfAdWrapper == nullptr) return nullptr;
    const bool portrait = IsScreenPortrait(GetEngine());
    // With a, b, c where only b has a campaign, b is returned and the list becomes a, c, b, so the
    // next call tries c before b.
    for (auto it = recommendAds.begin(); it != recommendAds.end(); ++it) {
        if (SelfAdCampaign* campaign = selfAdWrapper->TryGetAdCampaign(*it, portrait)) {
            // Successive calls rotate through the recommended campaigns.
            std::rotate(it, it + 1, recommendAds.end());
            return campaign;
        }
    }
    return nullptr;
}

void AdSdk::ShowInterstitial(const SelfAdCampaign& campaign, std::string_view tracking) {
    // Goes straight to the self-promotion adapter: no configuration checks, no draw and no effect
    // on the cooldown. Without that adapter the call does nothing.
    if (selfAdWrapper != nullptr) selfAdWrapper->ShowInterstitial(campaign, tracking);
}

SelfAdCampaign* AdSdk::GetQuitSelfAdCampaign() {
    if (selfAdWrapper == nullptr) return nullptr;
    return selfAdWrapper->GetInterstitialCampaign(IsScreenPortrait(GetEngine()));
}

}  // namespace QX
