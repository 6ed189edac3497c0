// SPDX-License-Identifier: MIT
#include "sdk/ui/SelfAdDialogPresenter.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "sdk/core/QXLog.h"
#include "sdk/ui/SelfAdInterstitial.h"

namespace QX {

// Puts a campaign on screen through one promotion dialog per canvas: it reuses a dialog not yet
// destroyed or creates one, then fills in the campaign, the banner position and the close callback
// before `ShowAd`, which reads them.
bool SelfAdDialogPresenter::Present(engine::Object& canvas, const SelfAdCampaign& campaign,
                                    std::string_view tracking, AdBannerPosition bannerPosition,
                                    std::function<void()> closed) {
    SelfAdInterstitial* dialog = nullptr;
    for (SelfAdInterstitial* found : canvas.GetComponentsInChildren<SelfAdInterstitial>(true))
        if (!found->GetObject().IsDestroyed()) dialog = found;
    if (dialog == nullptr) {
        QXLog::Debug(AdBase::TAG, "own uiInterstitial == null create one!");
        dialog = QXFloatDialog::Create<SelfAdInterstitial>(&canvas, SelfAdInterstitial::TEMPLATE);
    }
    // On failure `closed` is neither stored nor called, so the caller learns of it only from the
    // return value.
    if (dialog == nullptr) return false;
    dialog->SetCampaign(campaign, tracking);
    dialog->bannerPosition = bannerPosition;
    // A promotion asked for while one is open takes its place; both askers hear of the close.
    dialog->afterCloseCallback.Add(std::move(closed));
    // Last, because `ShowAd` takes the picture from the campaign set above.
    dialog->ShowAd();
    return true;
}

}  // namespace QX
