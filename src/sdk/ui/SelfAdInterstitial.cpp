// SPDX-License-Identifier: MIT
#include "sdk/ui/SelfAdInterstitial.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "sdk/selfpromo/SelfAdCampaign.h"
#include "sdk/selfpromo/SelfAdWrapper.h"
#include "sdk/ui/QXWidgets.h"
#include "sdk/ui/UIUtils.h"

namespace QX {

using namespace QXWidgets;

void SelfAdInterstitial::SetCampaign(const SelfAdCampaign& adUnit, std::string_view trackingLabel) {
    campaign = &adUnit;
    tracking = std::string(trackingLabel);
}

void SelfAdInterstitial::ShowAd() {
    if (uiChild) uiChild->SetActive(false);
    Show(true);
    if (campaign == nullptr || uiAdImage == nullptr) return;
    StartTask(UIUtils::SetTexture(*uiAdImage,
                                  campaign->GetInterstitial(UIUtils::ScreenIsPortrait(GetEngine())), [this] {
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
    engine::Object& root = scene.CreateObject(TEMPLATE, parent);
    auto& dialog = root.AddComponent<SelfAdInterstitial>();
    Backdrop(root).GetComponent<engine::Image>()->color = engine::Color{8, 10, 14, 250};
    engine::Object& safe = Area(root, "Safe", {0, 0}, {1, 1});
    dialog.safeArea = &safe;
    engine::Object& box = Area(safe, "Box", {0, 0}, {1, 1});
    dialog.boxRectTrans = &box;
    engine::Object& child = Area(box, "Content", {0, 0}, {1, 1});
    dialog.uiChild = &child;
    engine::Object& picture = Area(child, "Picture", {0, 0}, {1, 1}, 12);
    engine::Image& image = Fill(picture, engine::CLEAR);
    image.preserveAspect = true;
    dialog.uiAdImage = &image;
    dialog.uiAdBtn = &picture.AddComponent<engine::Button>();
    dialog.uiAdBtn->AddListener([&dialog] { dialog.OnAdClick(); });
    engine::Object& close = Area(child, "Close", {1, 1}, {1, 1});
    close.Transform().pivot = {1, 1};
    close.Transform().sizeDelta = {88, 88};
    close.Transform().anchoredPosition = {-16, -16};
    dialog.uiCloseBtn = &Button(close, "X", engine::Color{0, 0, 0, 150}, [&dialog] { dialog.OnCloseBtn(); });
    Label(Box(child, "Ad", {72, 40}), "Ad", 24, engine::WHITE, true);
    if (engine::Object* marker = child.Find("Ad")) {
        auto& t = marker->Transform();
        t.SetAnchors({0, 1}, {0, 1});
        t.pivot = {0, 1};
        t.anchoredPosition = {20, -20};
    }
    return root;
}

}  // namespace QX
