// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/ads/AdSelfBase.h"
#include "sdk/selfpromo/SelfAdPresenter.h"

namespace QX {

class SelfAd;

// The self-promotion adapter ("own"): takes part in the scheduler's interstitial choice like
// any network, ready once a campaign has a portrait picture, and shows campaigns through its
// presenter (the promotion dialog). No banners. An interstitial the scheduler asked for that
// cannot be shown ends with interstitial_show_failed, so the scheduler stops waiting for it.
class SelfAdWrapper : public AdSelfBase {
public:
    static constexpr float BANNER_HEIGHT = 100;
    static constexpr const char* NAME = "own";

    // Without a presenter campaigns are found but never shown (logged).
    explicit SelfAdWrapper(std::unique_ptr<SelfAdPresenter> presenter = nullptr);
    ~SelfAdWrapper() override;

    std::string ToString() const override { return NAME; }
    // Reads "own_opts" (conf, icon_url, pic_url) and starts the campaign store with them.
    void Init(engine::Object* go, EventCallback callback) override;
    void ChangeParent(engine::Object* go) override;
    void ShowInterstitial() override;
    void ShowInterstitial(const SelfAdCampaign& adUnit, std::string_view tracking) override;
    bool IsInterstitalLoaded() override;
    bool IsBannerLoaded() override { return false; }
    void ShowBanner() override;
    void HideBanner() override;

    SelfAdCampaign* TryGetAdCampaign(std::string_view id, bool portrait) override;
    SelfAdCampaign* GetInterstitialCampaign(bool portrait) override;

    engine::Object* CanvasGo() const { return canvasGo; }
    SelfAd* Store() const { return selfAd; }

private:
    bool ShowSelfAdAllowed();
    bool Present(const SelfAdCampaign& adUnit, std::string_view tracking);

    SelfAd* selfAd = nullptr;
    engine::Object* canvasGo = nullptr;
    std::unique_ptr<SelfAdPresenter> presenter;
    // The dialog's close may come after this adapter is gone.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace QX
