// SPDX-License-Identifier: MIT
#include "sdk/ui/UIGiftIcon.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/BoolText.h"
#include "sdk/core/QXLog.h"
#include "sdk/selfpromo/SelfAd.h"
#include "sdk/selfpromo/SelfAdCampaign.h"
#include "sdk/ui/QXWidgets.h"
#include "sdk/ui/UIUtils.h"

namespace QX {

using namespace QXWidgets;

// Offers a recommended campaign as a tappable icon. `ShowAdIcon` asks the ad SDK for a campaign,
// remembers it in `currentCampaign` and loads its icon; a tap opens that campaign, records the
// event and then hides the icon or goes round again through `ShowAdIcon`.
void UIGiftIcon::ShowAdIcon() {
    // Hiding first means that each early return below leaves no icon on screen.
    HideIcon();
    AdSdk* sdk = AdSdk::Instance();
    if (sdk == nullptr || !sdk->IsShowSelfAd()) {
        QXLog::Debug("AdSdk.Instance.IsShowSelfAd() : False");
        return;
    }
    SelfAdCampaign* campaign = sdk->GetRecommendCampaign();
    if (campaign == nullptr || uiGiftGo == nullptr) return;
    currentCampaign = campaign;
    uiGiftGo->SetActive(true);
    // No callback is needed: the object is already active, and a newly built image is transparent
    // until its picture is set.
    if (uiGift) StartTask(UIUtils::SetTexture(*uiGift, campaign->GetIconUnit(), {}));
}

void UIGiftIcon::OnAdIconClick() {
    QXLog::Debug(std::string("OnAdIconClick") + std::string(BoolText(currentCampaign == nullptr)));
    if (currentCampaign == nullptr) return;
    // Taken before `ShowAdIcon` replaces `currentCampaign`, so the dialog and the event are both
    // about the campaign that was tapped.
    SelfAdCampaign& campaign = *currentCampaign;
    if (AdSdk* sdk = AdSdk::Instance()) sdk->ShowInterstitial(campaign, TRACKING);
    if (SelfAd* store = SelfAd::Instance()) store->RecordRecommendEvent(RECOMMEND_EVENT, campaign);
    if (oneTime)
        HideIcon();
    else
        ShowAdIcon();
}

void UIGiftIcon::HideIcon() {
    if (uiGiftGo) uiGiftGo->SetActive(false);
}

engine::Object& UIGiftIcon::Build(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = scene.CreateObject(TEMPLATE, parent);
    root.Transform().sizeDelta = {128, 128};
    auto& icon = root.AddComponent<UIGiftIcon>();
    engine::Object& gift = Area(root, "Gift", {0, 0}, {1, 1});
    icon.uiGift = &Fill(gift, engine::CLEAR);
    icon.uiGift->preserveAspect = true;
    icon.uiGiftBtn = &gift.AddComponent<engine::Button>();
    icon.uiGiftBtn->AddListener([&icon] { icon.OnAdIconClick(); });
    // Only this child is switched on and off; the root, which carries the component, is left
    // active.
    icon.uiGiftGo = &gift;
    gift.SetActive(false);
    return root;
}

}  // namespace QX
