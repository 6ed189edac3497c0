// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "sdk/ads/AdBase.h"
#include "sdk/ui/QXFloatDialog.h"

namespace engine {
class Button;
class Image;
class Object;
class Scene;
}  // namespace engine

namespace QX {

struct SelfAdCampaign;

// The promotion dialog: a campaign's full-screen picture, kept clear of the banner. A click on
// the picture opens the campaign's store page (http(s) only); the close button closes it.
// The picture and the close button appear once the picture has loaded.
class SelfAdInterstitial : public QXFloatDialog {
public:
    static constexpr const char* TEMPLATE = "QXAdsWindow";
    static constexpr const char* RECOMMEND_EVENT = "AD_RECOMMEND_INTERSTITIAL";

    const SelfAdCampaign* campaign = nullptr;
    std::string tracking;
    AdBannerPosition bannerPosition = AdBannerPosition::Bottom;
    engine::Object* boxRectTrans = nullptr;
    engine::Object* uiChild = nullptr;
    engine::Image* uiAdImage = nullptr;
    engine::Button* uiAdBtn = nullptr;
    engine::Button* uiCloseBtn = nullptr;

    void SetCampaign(const SelfAdCampaign& adUnit, std::string_view trackingLabel);
    // Opens the dialog and loads the campaign's picture for the screen's orientation.
    void ShowAd();
    void BeforeShow() override;
    void OnAdClick();
    void OnCloseBtn() { Close(true); }

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);
};

}  // namespace QX
