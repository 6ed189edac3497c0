// SPDX-License-Identifier: MIT
#pragma once

// AdBase: what every ad network adapter shares.
//   - AdBannerPosition, AdBase::AdEvent and their names
//   - ids and priorities read from the configuration, gated requests
//   - failure bookkeeping and the retry rule, the scheduler's delayed callbacks
// The scheduler (AdSdk) creates adapters, initialises them with the ad canvas and its event
// handler, and asks them to request and show ads.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "sdk/core/Callback.h"

namespace engine {
class Object;
}

namespace QX {

class AdSdk;

enum class AdBannerPosition : int { Top = 0, Bottom = 1, Custom = 2 };

class AdBase {
public:
    enum class AdEvent : int {
        banner_request = 0,
        banner_loaded = 1,
        banner_failed = 2,
        banner_click = 3,
        banner_show = 4,
        interstitial_request = 5,
        interstitial_loaded = 6,
        interstitial_failed = 7,
        interstitial_opened = 8,
        interstitial_click = 9,
        interstitial_closed = 10,
        interstitial_show_success = 11,
        interstitial_show_failed = 12,
        rewardvideo_request = 13,
        rewardvideo_loaded = 14,
        rewardvideo_failed = 15,
        rewardvideo_click = 16,
        rewardvideo_opened = 17,
        rewardvideo_finished = 18,
        rewardvideo_show_failed = 19,
        rewardvideo_closed = 20,
        rvinterstitial_request = 21,
        rvinterstitial_loaded = 22,
        rvinterstitial_failed = 23,
        rvinterstitial_opened = 24,
        rvinterstitial_show_failed = 25,
        rvinterstitial_finished = 26,
        rvinterstitial_closed = 27,
        rectangle_request = 28,
        rectangle_loaded = 29,
        rectangle_failed = 30,
        mediation_inited = 31,
        banner_is_show = 32,
    };
    // Where events go. Network SDKs may raise them on any thread.
    using EventCallback = Callback<AdBase*, AdEvent>;

    static constexpr std::string_view TAG = "[QX.AdBase]";

    AdBase() = default;
    virtual ~AdBase() = default;
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    EventCallback eventCallback;
    AdBannerPosition bannerPosition = AdBannerPosition::Bottom;
    // 0 switches the format off for this adapter.
    int priorityBanner = 0;
    int priorityInterstitial = 0;
    int priorityVideo = 0;
    int priorityRectangle = 0;
    int priorityRVInti = 0;
    // The ad canvas: where the adapter puts its views.
    engine::Object* goParent = nullptr;
    // Never written to the log.
    std::string appKey;
    std::string idBanner;
    std::string idInterstitail;
    std::string idRVInti;
    std::string idVideo;
    std::string idRectangle;
    // Flags and counters that network callbacks write from their own threads.
    std::atomic<bool> bannerLoaded{false};
    std::atomic<bool> rectangleLoaded{false};
    std::atomic<bool> interstitialLoaded{false};
    std::atomic<bool> rvintiLoaded{false};
    int bannerPosX = 0;
    int bannerPosY = 0;
    int retryInterval = 10;
    int retryTimes = 5;
    std::atomic<int> bannerRetry{0};
    std::atomic<int> interstitialRetry{0};
    std::atomic<int> rewardVideoRetry{0};
    std::atomic<int> rectangleRetry{0};
    std::atomic<int> rvintiRetry{0};
    // Unix seconds of the last successful load per format.
    std::atomic<std::int64_t> bannerStamp{0};
    std::atomic<std::int64_t> interstitialStamp{0};
    std::atomic<std::int64_t> rewardedVideoStamp{0};
    std::atomic<std::int64_t> retangleStamp{0};
    std::atomic<std::int64_t> rvintiStamp{0};
    int bannerSize = 50;
    bool debugLog = true;

    // The adapter name; every configuration lookup is built from it.
    virtual std::string ToString() const { return "adbase"; }
    virtual void ChangeParent(engine::Object* go) { goParent = go; }
    virtual void Init(engine::Object* go, EventCallback callback);
    virtual void OnInit() {}
    virtual void OnRequestBanner() {}
    virtual void OnRequestInterstitial() {}
    virtual void OnRequestVideo() {}
    virtual void OnRequestRVInti() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void ShowInterstitial() {}
    virtual void ShowRewardedVideo() {}
    virtual void ShowRewardedInterstitial() {}
    virtual bool IsBannerLoaded() { return false; }
    virtual bool IsInterstitalLoaded() { return false; }
    virtual bool IsVideoLoaded() { return false; }
    virtual bool IsRVInterstitalLoaded() { return false; }
    virtual void OnPause(bool /*isPaused*/) {}
    virtual void SetMute() {}
    virtual void SetBannerPosition(AdBannerPosition position) { bannerPosition = position; }
    virtual bool IsRectangleLoaded() { return false; }
    virtual bool IsMediationClass() const { return false; }

    // Raises an event (any thread); dropped without a callback.
    void SafeCallback(AdEvent adEvent);
    void DebugLog(std::string_view text) const;

    void SetDefaultValue(engine::Object* go, EventCallback callback);
    void SetActive(bool active);
    void GetAdIds();
    void GetPriority();

    // Each runs only while its format is on in the configuration and has a priority here:
    // it raises the request event, then asks the adapter to load.
    void RequestBanner();
    void RequestInterstitial();
    void RequestVideo();
    void RequestRVInti();

    int GetRetryInterval() const { return retryInterval; }
    bool CanRetryReq(int reqTimes) const { return reqTimes < retryTimes; }
    bool CanRetryIntiReq() const { return interstitialRetry < retryTimes; }
    bool CanRetryVideoReq() const { return rewardVideoRetry < retryTimes; }

    // Load failures: log, clear the loaded flag, raise the failure event, count (any thread).
    void OnBannerLoadFailed(std::string_view error);
    void OnIntiLoadFailed(std::string_view error);
    void OnRewardVideoFailed(std::string_view error);

    // The scheduler that runs this adapter; its delayed callbacks run on the main thread.
    void SetScheduler(AdSdk* sdk) { scheduler = sdk; }
    AdSdk* Scheduler() const { return scheduler; }

protected:
    // Calls back on the main thread after `delay` seconds (0: the next frame); callable from
    // any thread. Without a scheduler the callback is dropped (logged).
    void DelayCallback(float delay, Callback<> callback);

private:
    AdSdk* scheduler = nullptr;
};

using AdEvent = AdBase::AdEvent;

std::string_view ToString(AdBase::AdEvent adEvent);
std::string_view ToString(AdBannerPosition position);

}  // namespace QX
