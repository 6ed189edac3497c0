// SPDX-License-Identifier: MIT
#include "sdk/selfpromo/SelfAdWrapper.h"

#include <fmt/format.h>

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/ObjectWatch.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/QXLog.h"
#include "sdk/selfpromo/SelfAd.h"

namespace QX {

// Connects the scheduler to the campaign store and the promotion dialog. Init passes the
// configured addresses to the store, and until then selfAd is null, so the queries answer false or
// null. Showing goes through Present, which needs both a canvas and a presenter and turns the
// dialog's close into an interstitial_closed event.
SelfAdWrapper::SelfAdWrapper(std::unique_ptr<SelfAdPresenter> presenter) : presenter(std::move(presenter)) {}

SelfAdWrapper::~SelfAdWrapper() {
    // The watch works on the canvasGo member itself, so it has to end before that member is
    // destroyed.
    ObjectWatch::Forget(canvasGo);
}

void SelfAdWrapper::Init(engine::Object* go, EventCallback callback) {
    AdBase::Init(go, std::move(callback));
    OptionMap opts;
    // Without an AdConfig the options stay empty and all three lookups return "", which the store
    // takes as a request for its default addresses.
    if (AdConfig* config = AdConfig::Instance()) opts = config->GetOpts("own_opts");
    const std::string conf = AdConfig::GetOptAsString(opts, "conf", "");
    const std::string icon = AdConfig::GetOptAsString(opts, "icon_url", "");
    const std::string pic = AdConfig::GetOptAsString(opts, "pic_url", "");
    engine::Log::Info("AdSdk selfad wrapper Init confUrl: " + conf);
    engine::Log::Info("AdSdk selfad wrapper Init iconUrl: " + icon);
    engine::Log::Info("AdSdk selfad wrapper Init picUrl: " + pic);
    ChangeParent(go);
    selfAd = SelfAd::Instance();
    if (selfAd != nullptr) selfAd->Init(conf, icon, pic);
}

void SelfAdWrapper::ChangeParent(engine::Object* go) {
    AdBase::ChangeParent(go);
    if (go != nullptr)
        ObjectWatch::Watch(*go, canvasGo);
    else
        ObjectWatch::Forget(canvasGo);
}

bool SelfAdWrapper::ShowSelfAdAllowed() {
    // The scheduler this adapter belongs to is preferred over the shared instance; with neither,
    // self-promotion counts as switched off.
    AdSdk* sdk = Scheduler() != nullptr ? Scheduler() : AdSdk::Instance();
    if (sdk != nullptr && sdk->IsShowSelfAd()) return true;
    QXLog::Debug("AdSdk.Instance.IsShowSelfAd() : False");
    return false;
}

bool SelfAdWrapper::IsInterstitalLoaded() {
    // Readiness is asked for portrait only, whereas ShowInterstitial follows the screen. On a
    // landscape screen this can be true and the show still end in interstitial_show_failed.
    return selfAd != nullptr && selfAd->InterstitialReady(true);
}

void SelfAdWrapper::ShowInterstitial() {
    DebugLog("SelfAdWrapper ShowInterstitial");
    const engine::Engine* current = engine::Engine::Current();
    const bool portrait = current == nullptr || AdSdk::IsScreenPortrait(*current);
    SelfAdCampaign* campaign = nullptr;
    // Permission is checked first because the store's GetInterstitial moves the campaign it
    // returns to the end; a refused show must not cost a campaign its turn.
    if (ShowSelfAdAllowed() && selfAd != nullptr) campaign = selfAd->GetInterstitial(portrait);
    // The scheduler is waiting for this interstitial to close; a show that cannot happen
    // (landscape, self-promotion switched off since) must end that wait.
    if (campaign == nullptr || !Present(*campaign, "Interstitial"))
        SafeCallback(AdEvent::interstitial_show_failed);
}

void SelfAdWrapper::ShowInterstitial(const SelfAdCampaign& adUnit, std::string_view tracking) {
    // The result is dropped, so a caller naming its own campaign gets no interstitial_show_failed
    // event when nothing opens.
    if (ShowSelfAdAllowed()) Present(adUnit, tracking);
}

bool SelfAdWrapper::Present(const SelfAdCampaign& adUnit, std::string_view tracking) {
    if (canvasGo == nullptr || presenter == nullptr) {
        DebugLog("SelfAdWrapper has no canvas or no promotion dialog; nothing shown");
        return false;
    }
    // The closure holds a weak reference, so it does not prolong `alive`: after the adapter is
    // destroyed the token is expired and the close is dropped before `this` is used.
    std::weak_ptr<int> token = alive;
    const bool shown = presenter->Present(*canvasGo, adUnit, tracking, bannerPosition, [this, token] {
        if (!token.expired()) SafeCallback(AdEvent::interstitial_closed);
    });
    if (!shown) DebugLog("SelfAdWrapper could not open the promotion dialog");
    return shown;
}

void SelfAdWrapper::ShowBanner() {
    DebugLog("SelfAdWrapper ShowBanner");
}

void SelfAdWrapper::HideBanner() {
    DebugLog("SelfAdWrapper ShowBanner");
}

SelfAdCampaign* SelfAdWrapper::TryGetAdCampaign(std::string_view id, bool portrait) {
    return selfAd != nullptr ? selfAd->TryGetAdCampaign(id, portrait) : nullptr;
}

SelfAdCampaign* SelfAdWrapper::GetInterstitialCampaign(bool portrait) {
    // Asking also uses up a turn, since the store rotates its list with each campaign it returns.
    return selfAd != nullptr ? selfAd->GetInterstitial(portrait) : nullptr;
}

}  // namespace QX
