// SPDX-License-Identifier: MIT
#include "sdk/adapters/AdsManager.h"

#include <chrono>
#include <thread>

#include "data/PlayerManager.h"
#include "data/SettingManager.h"
#include "data/SolitaireAnalytics.h"
#include "engine/Button.h"
#include "sdk/adapters/AdMaxM.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "sdk/adapters/AdLogicManager.h"
#include "sdk/adapters/DesktopNotificationService.h"
#include "sdk/adapters/NotificationManager.h"
#include "sdk/adapters/QXAppsFlyer.h"
#include "sdk/adapters/SimulatedAdViews.h"
#include "sdk/ads/BoolText.h"
#include "sdk/core/QXLog.h"

namespace QX {

namespace {

// From the third game on: the first two games never show an interstitial.
constexpr int FIRST_INTERSTITIAL_GAME = 3;
// Real time a closed advert gets to reach the scheduler from the network's thread.
constexpr std::chrono::milliseconds CLOSE_WAIT{3000};

void CountShownAd() {
    if (brimlow::SolitaireAnalytics* analytics = brimlow::SolitaireAnalytics::Instance())
        analytics->AddShowAdTime();
}

// Matches both the button's own name and its parent's, so a close button elsewhere on the canvas
// is passed over. The first match wins; null means that no test advert is up.
engine::Button* TestAdvertClose(engine::Object& canvas) {
    for (engine::Button* button : canvas.GetComponentsInChildren<engine::Button>()) {
        const engine::Object& object = button->GetObject();
        if (object.name == SimulatedAdViews::CLOSE && object.Parent() != nullptr &&
            object.Parent()->name == SimulatedAdViews::ADVERT)
            return button;
    }
    return nullptr;
}

}  // namespace

// The analytics bridge, the banner position, the SDK callbacks and the notification service are
// set before AdLogicManager starts the layer, so they are in place for whatever it does while
// starting. Moving that start up would let it run without them.
void AdsManager::Init(engine::Object* adCanvas) {
    canvas = adCanvas;
    inited = true;
    engine::Engine* engine = engine::Engine::Current();
    if (brimlow::SolitaireAnalytics* analytics = brimlow::SolitaireAnalytics::Instance())
        analytics->SetDispatchers(&analyticsBridge, &analyticsBridge);

    AdSdk::BANNER_POSITION = AdBannerPosition::Bottom;
    if (AdSdk* sdk = AdSdk::Instance()) {
        sdk->adIsMuteCallback = [] { return true; };
        sdk->checkShowBannerCallback = [this] { return CheckShowBanner(); };
    }
    // Fills an empty place only: a notification service that is already set is kept, even when
    // desktop notifications are turned off in the options.
    if (!options.desktopNotifications && engine != nullptr)
        if (NotificationManager* notifications = NotificationManager::Instance())
            if (notifications->Service() == nullptr)
                notifications->SetService(DesktopNotificationService::ForEngine(*engine, false));
    if (AdLogicManager* start = AdLogicManager::Instance())
        start->Init(adCanvas, 0.0f, &AdsManager::NotificationSetting, false, true);
    if (QXAppsFlyer* attribution = QXAppsFlyer::Instance()) attribution->Init();
}

QXNotificationSetting AdsManager::NotificationSetting() {
    QXNotificationSetting setting;
    // Without a settings manager the reminders count as off.
    const brimlow::SettingManager* settings = brimlow::SettingManager::Instance();
    setting.on = settings != nullptr && settings->Notification();
    QXLog::Debug("ntfEnable : " + std::string(BoolText(setting.on)));
    return setting;
}

void AdsManager::ShowInterstitial() {
    const brimlow::PlayerManager* player = brimlow::PlayerManager::Instance();
    AdSdk* sdk = AdSdk::Instance();
    if (player == nullptr || sdk == nullptr) return;
    // A play time of 2 stops at the first test; 3 goes on to ShowSmartInterstitial, which may
    // still decline. Only a true result is counted as a shown advert.
    const int playTime = player->PlayTime();
    if (playTime >= FIRST_INTERSTITIAL_GAME && sdk->ShowSmartInterstitial(playTime)) CountShownAd();
}

bool AdsManager::IsVideoReady() const {
    AdSdk* sdk = AdSdk::Instance();
    return sdk != nullptr && sdk->IsVideoReady();
}

int AdsManager::GetVideoReadyCount() const {
    AdSdk* sdk = AdSdk::Instance();
    return sdk != nullptr ? sdk->GetVideoReadyCount() : 0;
}

void AdsManager::ShowRewardedVideo(std::function<void(bool)> done) {
    AdSdk* sdk = AdSdk::Instance();
    if (sdk == nullptr) return;
    // The wrapper owns done, so it lives until the SDK answers, and it holds no pointer to this
    // manager. Only a rewarded view is counted, while done hears either result and may be empty.
    sdk->ShowRewardedVideo(Callback<bool>([done = std::move(done)](bool rewarded) {
        if (rewarded) CountShownAd();
        if (done) done(rewarded);
    }));
}

void AdsManager::ShowBanner() {
    // Set before the SDK is called, so that a CheckShowBanner made during the call already sees
    // the new permission. HideBanner keeps the same order.
    canShowBanner = true;
    if (AdSdk* sdk = AdSdk::Instance()) sdk->ShowBanner();
}

void AdsManager::HideBanner() {
    canShowBanner = false;
    if (AdSdk* sdk = AdSdk::Instance()) sdk->HideBanner();
}

bool AdsManager::IsBannerShown() const {
    const AdSdk* sdk = AdSdk::Instance();
    return sdk != nullptr && sdk->CurrentBanner() != nullptr;
}

AdsManager::Status AdsManager::GetStatus() const {
    Status status;
    // Before Init, or without an AdSdk, the default Status goes back: nothing ready, counts of
    // zero and ShowingAd::None.
    AdSdk* sdk = inited ? AdSdk::Instance() : nullptr;
    if (sdk == nullptr) return status;
    status.interstitialReady = sdk->IsInterstitialReady();
    status.rewardedReady = sdk->GetVideoReadyCount();
    status.bannerReady = sdk->IsBannerReady();
    status.bannerShown = sdk->CurrentBanner() != nullptr;
    status.shownInterstitials = sdk->ShownInterstitials();
    status.shownRewardedVideos = sdk->ShownRewardedVideos();
    status.showing = sdk->Showing();
    return status;
}

// False does not prove that nothing happened: after a timeout the button has already been pressed.
// The reason is written only on failure and left alone on success.
bool AdsManager::CloseTestAdvert(std::string& why) {
    engine::Button* close = canvas != nullptr ? TestAdvertClose(*canvas) : nullptr;
    if (close == nullptr) {
        why = "no test advert is shown";
        return false;
    }
    engine::Engine& engine = canvas->GetEngine();
    close->Click();
    // A steady clock keeps the wait's length independent of changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + CLOSE_WAIT;
    while (GetStatus().showing != AdSdk::ShowingAd::None) {
        if (std::chrono::steady_clock::now() > deadline) {
            why = "the advert was closed but the scheduler has not heard of it yet";
            return false;
        }
        // This loop occupies the calling thread, so it has to step the engine itself for the close
        // to be worked through; the short sleep leaves the network's thread time to deliver it.
        engine.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void AdsManager::ShowMediationDebugger() {
    AdSdk* sdk = AdSdk::Instance();
    if (sdk == nullptr) return;
    // The pre-bid variant is a mediation adapter too.
    for (const AdSdk::AdItem& item : sdk->AdList())
        if (auto* mediation = dynamic_cast<AdMaxM*>(item.ad.get())) {
            // Stops at the first match, so a single debugger opens even if the list holds several
            // mediation adapters.
            mediation->ShowMediationDebugger();
            return;
        }
}

}  // namespace QX
