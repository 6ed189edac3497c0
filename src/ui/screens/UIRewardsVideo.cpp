// SPDX-License-Identifier: MIT
#include "ui/screens/UIRewardsVideo.h"

#include <string>

#include "control/AdsFacade.h"
#include "data/FreeGiftManager.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "ui/screens/VideoOffer.h"

namespace brimlow {

// BeforeShow takes a single readiness answer from ShowOffer and shows either the reward icon or
// the not-ready line by it, so the two are not on screen together.
bool UIRewardsVideo::IsVideoReady() const {
    AdsFacade* ads = VideoOffer::Ads();
    if (ads == nullptr || !ads->IsVideoReady()) return false;
    const FreeGiftManager* gift = FreeGiftManager::Instance();
    // While the free gift is offered, one ready video is not enough: a count of 1 gives false, 2
    // gives true.
    return gift == nullptr || !gift->IsShowFreeGift() || ads->GetVideoReadyCount() > 1;
}

void UIRewardsVideo::BeforeShow() {
    const bool ready = ShowOffer();
    if (rewardIconGo != nullptr) rewardIconGo->SetActive(ready);
    if (videoNotReadyText != nullptr) videoNotReadyText->SetActive(!ready);
    if (countText != nullptr) countText->text = "+ " + std::to_string(rewardData.count);
}

}  // namespace brimlow
