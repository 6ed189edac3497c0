// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "control/AdsFacade.h"
#include "sdk/adapters/GameAnalyticsBridge.h"
#include "sdk/adapters/QXNotificationSetting.h"
#include "sdk/ads/AdSdk.h"

namespace engine {
class Object;
}

namespace QX {

// The game's one door to the advertising layer, and its ad policy: banners at the bottom shown
// by themselves, an interstitial considered at every deal from the third game on, rewarded
// videos on a screen's request with the result handed back, ads never muted, reminders as the
// player's notification setting says. Init starts the whole layer (AdLogicManager) and the
// attribution, and sends the game's analytics through the SDK's dispatcher. It must outlive
// the engine: the layer's callbacks point into it.
class AdsManager : public brimlow::AdsFacade {
public:
    struct Options {
        // False: due reminders are only logged, never put on the desktop (a headless driver).
        bool desktopNotifications = true;
    };

    // What the layer shows and has ready, for tools; all off before Init.
    struct Status {
        bool interstitialReady = false;
        int rewardedReady = 0;
        bool bannerReady = false;
        bool bannerShown = false;
        int shownInterstitials = 0;
        int shownRewardedVideos = 0;
        AdSdk::ShowingAd showing = AdSdk::ShowingAd::None;
    };

    // The game's permission for banners, answered to the scheduler.
    bool canShowBanner = true;

    AdsManager() = default;
    explicit AdsManager(Options options) : options(options) {}

    void Init(engine::Object* adCanvas) override;
    void ShowInterstitial() override;
    bool IsVideoReady() const override;
    int GetVideoReadyCount() const override;
    void ShowRewardedVideo(std::function<void(bool)> done) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerShown() const override;
    // The mediation adapter's debugger (the developer panel's button); nothing without one.
    void ShowMediationDebugger() override;

    bool CheckShowBanner() const { return canShowBanner; }
    // The local notifications' question, asked afresh each time.
    static QXNotificationSetting NotificationSetting();

    bool IsInited() const { return inited; }
    Status GetStatus() const;
    // Presses the close button of the test advert on screen and waits (a bounded while) until
    // the scheduler has seen it close; false, with the reason, when there is none.
    bool CloseTestAdvert(std::string& why);

private:
    Options options;
    engine::Object* canvas = nullptr;
    bool inited = false;
    GameAnalyticsBridge analyticsBridge;
};

}  // namespace QX
