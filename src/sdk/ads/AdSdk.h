// SPDX-License-Identifier: MIT
#pragma once

// AdSdk: the ad scheduler, the one object the game and the SDK start-up talk to.
//   - AdSdkError, the delegate types, the messages it sends
//   - start-up: the configuration wait, forced redirect, skip_version, waterfall and
//     mediation set-ups, the first requests                              (AdSdk.cpp)
//   - the locked event queue drained each frame, FireEvent, delayed callbacks (AdSdk.cpp)
//   - banners, pause and resume, orientation, mute                      (AdSdkBanner.cpp)
//   - interstitials (pacing, weighted choice, ad break), rewarded videos and rewarded
//     interstitials, readiness, the ad on resume, self-promotion hooks   (AdSdkShow.cpp)
//
// Messages through Messenger, with the listener types they need:
//   "MESSAGE_ADSDK_EVENT"             Callback<AdBase&, AdEvent>
//   "MESSAGE_ADSDK_ERROR_EVENT"       Callback<AdSdkError>
//   "MESSAGE_ADSDK_ADITEMS_READY"     Callback<>
//   "MESSAGE_REWARDED_VIDEO_COMPLETE" Callback<>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Task.h"
#include "sdk/ads/AdBase.h"
#include "sdk/ads/AdEventQueue.h"
#include "sdk/core/Callback.h"
#include "sdk/core/Singleton.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace QX {

class AdSelfBase;
struct SelfAdCampaign;
struct WeightedPick;

enum class AdSdkError : int {
    undefine = 0,
    fetch_remoteconfig_error = 1,
    interstitial_show_nofill = 2,
    rewardvideo_show_nofill = 3,
    rewardinti_show_nofill = 4,
};

std::string_view ToString(AdSdkError error);

class AdSdk : public Singleton<AdSdk> {
public:
    static constexpr std::string_view TAG = "[QX.AdSdk]";
    static constexpr const char* MESSAGE_ADSDK_EVENT = "MESSAGE_ADSDK_EVENT";
    static constexpr const char* MESSAGE_ADSDK_ERROR_EVENT = "MESSAGE_ADSDK_ERROR_EVENT";
    static constexpr const char* MESSAGE_ADSDK_ADITEMS_READY = "MESSAGE_ADSDK_ADITEMS_READY";
    static constexpr const char* MESSAGE_REWARDED_VIDEO_COMPLETE = "MESSAGE_REWARDED_VIDEO_COMPLETE";
    // The configuration wait polls every CONFIG_POLL_SECONDS; after CONFIG_ERROR_POLLS of them
    // (about 20 s) it reports the configuration as failed, once, and goes on waiting.
    static constexpr float CONFIG_POLL_SECONDS = 0.2f;
    static constexpr int CONFIG_ERROR_POLLS = 100;

    static inline AdBannerPosition BANNER_POSITION = AdBannerPosition::Bottom;

    using AdIsRemoveAdCallback = std::function<bool()>;
    using AdIsMuteCallback = std::function<bool()>;
    using AdCheckShowBannerCallback = std::function<bool()>;
    using AdCheckShowSelfAdCallback = std::function<bool()>;
    using AdBannerStateCallback = std::function<void(bool state)>;
    // Makes the ad-break screen; the scheduler puts it on the ad canvas.
    using AdBreakItemCallback = std::function<engine::Object*()>;
    // The adapter factory: an adapter for the name, or null.
    using AdCreateAdItemCallback = std::function<std::unique_ptr<AdBase>(const std::string& adProvider)>;
    using AdOpenShowCallback = std::function<void()>;

    // What is on screen now, from the adapters' opened and closed events.
    enum class ShowingAd { None, Interstitial, Rewarded, RewardedInterstitial };

    struct AdItem {
        std::string name;
        std::unique_ptr<AdBase> ad;
    };

    // Set by the game and the start-up; unset ones answer their defaults.
    AdIsRemoveAdCallback isRemoveAdCallback;
    AdCheckShowBannerCallback checkShowBannerCallback;
    AdCheckShowSelfAdCallback checkShowSelfAdCallback;
    AdBannerStateCallback bannerStateCallback;
    AdBreakItemCallback adBreakItemCallback;
    AdIsMuteCallback adIsMuteCallback;
    AdOpenShowCallback adOpenShowCallback;
    // The draw of the weighted choices and of the interstitial delay: 0 .. max-1.
    std::function<int(int max)> randomInt;

    AdSdk();
    ~AdSdk() override;

    void Awake() override;
    void Update() override;
    // The engine's pause handler.
    void OnApplicationPause(bool pauseStatus) override;

    // ---- start-up ----
    // First call: remembers the canvas and the factory and waits for the configuration.
    // Later calls move every adapter's views to the new canvas.
    void Init(engine::Object* go, AdCreateAdItemCallback item, bool autoShowBanner);
    void SetAdBreakItemCallback(AdBreakItemCallback callback) { adBreakItemCallback = std::move(callback); }
    void DebugLog(std::string_view text) const;
    void StartReqAds();

    // ---- events ----
    // Any thread: queues the event; FireEvent handles it on the main thread next frame.
    void OnAdEvent(AdBase* ad, AdEvent adEvent);
    // Any thread: queues an action for the main thread.
    void ExecuteInUpdate(std::function<void()> action);
    void FireEvent(AdBase* ad, AdEvent adEvent);
    // Calls back on the main thread after `delay` seconds (0: the next frame). From another
    // thread the wait starts when the main thread takes the request, at most a frame later.
    void DelayCallback(float delay, Callback<> callback);

    // ---- banners ----
    void ShowBanner();
    void HideBanner();
    void AutoShowBanner();
    void DoShowBanner();
    void DoHideBanner();
    bool CanShowBanner();
    void SafeShowBannerStateCallback();

    // ---- pause, orientation, adapters ----
    void OnPause();
    void OnResume();
    void SetOrientation(bool landscape, bool hideBanner, bool forceReqAd, float delay);
    bool IsLandscape() const { return isLandscape; }
    void SetMute();
    void SetAdItemActive(std::string_view adItemName, bool active);
    bool IsMuteAd();
    bool IsRemoveAd();
    void SetShowResumeAdState(bool value);

    // ---- interstitials ----
    // Paced by count (`times` a multiple of show_interval) or by cooldown (show_cd seconds
    // since the last one); true when an interstitial will be shown.
    bool ShowSmartInterstitial(int times, const std::vector<std::string>& exclude = {});
    bool ShowSmartInterstitial(int times, const std::vector<std::string>& exclude, Callback<> afterClose);
    // `afterClose` runs once when the interstitial closes; a refused show drops it.
    bool ShowInterstitial(const std::vector<std::string>& exclude, Callback<> afterClose);
    AdBase* GetShowInterstitialItem(const std::vector<std::string>& exclude);
    engine::Task DelayShowInterstitial(AdBase* ad);
    bool IsShowAdBreak(const AdBase& ad) const;
    engine::Object* GetAdBreakGameObj();
    engine::Task SetAdBeakObjActive(bool active);

    // ---- rewarded ads ----
    // The callback gets true when the player earned the reward, false when the video closed
    // without it or failed; it is not called when no video could be shown.
    void ShowRewardedVideo(Callback<bool> videoFinishCallback);
    void ShowRewardedVideo();
    AdBase* GetShowRewardVideo();
    void ShowRewardInterstitial(Callback<bool> callback);
    bool IsRewardInterstitialReady();
    void OnRewardInterstitialCallback(bool value);

    // ---- readiness ----
    bool IsVideoReady();
    int GetVideoReadyCount();
    bool IsRectangleReady();
    // Whether ShowInterstitial would find an adapter now (pacing aside).
    bool IsInterstitialReady();
    bool IsBannerReady();

    // ---- self-promotion ----
    bool IsShowSelfAd();
    void ParseRecommendOpt();
    SelfAdCampaign* GetRecommendCampaign();
    void ShowInterstitial(const SelfAdCampaign& campaign, std::string_view tracking);
    SelfAdCampaign* GetQuitSelfAdCampaign();

    // ---- state ----
    bool IsInited() const { return isInited; }
    bool IsRequestAd() const { return isRequestAd; }
    bool IsAdInited() const { return isAdInited; }
    bool IsMediationInited() const { return isMediationInited; }
    bool CanShowResumeAd() const { return canShowResumeAd; }
    const std::vector<AdItem>& AdList() const { return adList; }
    AdBase* FindAd(std::string_view name) const;
    AdBase* CurrentBanner() const { return currentBanner; }
    AdSelfBase* SelfAdWrapper() const { return selfAdWrapper; }
    const std::vector<std::string>& RecommendAds() const { return recommendAds; }
    ShowingAd Showing() const { return showing; }
    // Full-screen ads that opened in this run.
    int ShownInterstitials() const { return shownInterstitials; }
    int ShownRewardedVideos() const { return shownRewardedVideos; }
    // Seconds on the scheduler's clock: wall time in a window, virtual time when headless.
    double Now() const;
    // The orientation campaigns are chosen for.
    static bool IsScreenPortrait(const engine::Engine& engine);

private:
    engine::Task WaitForConfig();
    void ForceRedirect();
    void DoInitAds();
    void DoInitMediationAds();
    // Keeps the adapter under its name; a repeated name replaces the earlier adapter.
    AdBase* Keep(std::string name, std::unique_ptr<AdBase> ad);
    void AdoptSelfAd(const std::string& name, AdBase* ad);
    void InitAdapter(AdBase& ad);
    engine::Task DoDelayCallback(float delay, Callback<> callback);
    void TrackShowing(AdEvent adEvent);
    void CallInterstitialClose();
    void CallRewardedVideo(bool value);
    int Draw(int max);
    // Interstitials, rectangles and banners wait for a rating when the configuration says so.
    static bool HeldUntilRated();
    AdBase* Pick(const WeightedPick& pick, const std::vector<std::string>& exclude);
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

    // Declared first so it goes last: adapters (and the network threads they stop) go before it.
    AdEventQueue adEventsQueue;
    std::thread::id mainThread;

    std::vector<AdItem> adList;
    AdBase* currentBanner = nullptr;
    engine::Object* canvasGo = nullptr;
    bool isInited = false;
    bool isRequestAd = false;
    bool isAdInited = false;
    bool showSelfAd = false;
    bool isLandscape = false;
    double pauseDT = 0;
    AdSelfBase* selfAdWrapper = nullptr;
    std::vector<std::string> recommendAds;
    engine::Object* adBreakObj = nullptr;
    Callback<bool> rewardInterstitialCallback;
    // None until the first interstitial of the run: no cooldown before it.
    std::optional<double> latelyShowIntiDT;
    bool isMediationInited = false;
    bool isAutoShowBanner = true;
    bool isShowBanner = false;
    bool canShowResumeAd = true;
    Callback<bool> rewardedVideoCallback;
    Callback<> interstitialCloseCallback;
    AdCreateAdItemCallback createAdItemCallback;

    ShowingAd showing = ShowingAd::None;
    int shownInterstitials = 0;
    int shownRewardedVideos = 0;
};

}  // namespace QX
