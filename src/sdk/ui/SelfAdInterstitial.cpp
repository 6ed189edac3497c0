// SPDX-License-Identifier: MIT
#include "sdk/ui/SelfAdInterstitial.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/selfpromo/SelfAdCampaign.h"
#include "sdk/selfpromo/SelfAdWrapper.h"
#include "sdk/ui/QXWidgets.h"
#include "sdk/ui/UIUtils.h"

namespace QX {

using namespace QXWidgets;

// Shows one campaign's picture as a dialog over the whole safe area. `Build` makes the object tree
// and stores pointers into it; `SetCampaign` must come before `ShowAd`, which opens the dialog
// with its content hidden and reveals it from the picture task's callback. Only a pointer to the
// campaign is kept, so the campaign must outlive the dialog's use of it, clicks included.
void SelfAdInterstitial::SetCampaign(const SelfAdCampaign& adUnit, std::string_view trackingLabel) {
    campaign = &adUnit;
    tracking = std::string(trackingLabel);
}

void SelfAdInterstitial::ShowAd() {
    // A reused dialog may still hold the previous campaign's picture; hiding the content first
    // keeps it from showing while the new one loads.
    if (uiChild) uiChild->SetActive(false);
    Show(true);
    if (campaign == nullptr || uiAdImage == nullptr) return;
    // The callback also runs when the picture can't be read, so the close button, which sits
    // inside `uiChild`, appears either way.
    StartTask(UIUtils::SetTexture(*uiAdImage, campaign->GetInterstitial(AdSdk::IsScreenPortrait(GetEngine())),
                                  [this] {
                                      if (uiChild) uiChild->SetActive(true);
                                  }));
}

void SelfAdInterstitial::BeforeShow() {
    if (boxRectTrans) UIUtils::InsetForBanner(*boxRectTrans, bannerPosition, SelfAdWrapper::BANNER_HEIGHT);
}

void SelfAdInterstitial::OnAdClick() {
    if (campaign) UIUtils::OpenCampaign(*campaign, RECOMMEND_EVENT, GetEngine().GetPlatform());
}

engine::Object& SelfAdInterstitial::Build(engine::Scene& scene, engine::Object* parent) {
    auto& dialog = NewTemplate<SelfAdInterstitial>(scene, parent, TEMPLATE);
    engine::Object& safe = *dialog.safeArea;
    dialog.GetObject().Find("Backdrop")->GetComponent<engine::Image>()->color = engine::Color{8, 10, 14, 250};
    engine::Object& box = Area(safe, "Box", {0, 0}, {1, 1});
    dialog.boxRectTrans = &box;
    // Picture, close button and "Ad" label all hang under this object, so one `SetActive` hides or
    // reveals them together.
    engine::Object& child = Area(box, "Content", {0, 0}, {1, 1});
    dialog.uiChild = &child;
    engine::Object& picture = Area(child, "Picture", {0, 0}, {1, 1}, 12);
    // Transparent until `SetTexture` turns the colour white along with the sprite.
    engine::Image& image = Fill(picture, engine::CLEAR);
    image.preserveAspect = true;
    dialog.uiAdImage = &image;
    dialog.uiAdBtn = &picture.AddComponent<engine::Button>();
    dialog.uiAdBtn->AddListener([&dialog] { dialog.OnAdClick(); });
    engine::Object& close = Pinned(child, "Close", {1, 1}, {88, 88}, {-16, -16});
    dialog.uiCloseBtn = &Button(close, "X", engine::Color{0, 0, 0, 150}, [&dialog] { dialog.OnCloseBtn(); });
    Label(Pinned(child, "Ad", {0, 1}, {72, 40}, {20, -20}), "Ad", 24, engine::WHITE, true);
    return dialog.GetObject();
}

}  // namespace QX
