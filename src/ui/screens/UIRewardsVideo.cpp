// SPDX-License-Identifier: MIT
#include "ui/screens/UIRewardsVideo.h"

#include <string>

#include "control/AdsFacade.h"
#include "data/FreeGiftManager.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/screens/UIController.h"
#include "ui/screens/VideoOffer.h"

namespace brimlow {

bool UIRewardsVideo::IsVideoReady() const {
    AdsFacade* ads = VideoOffer::Ads();
    if (ads == nullptr || !ads->IsVideoReady()) return false;
    const FreeGiftManager* gift = FreeGiftManager::Instance();
    return gift == nullptr || !gift->IsShowFreeGift() || ads->GetVideoReadyCount() > 1;
}

void UIRewardsVideo::Bind() {
    if (bound) return;
    bound = true;
    auto close = [this] { UIController::CloseDialog(this, true); };
    if (closeBtn != nullptr) closeBtn->AddListener(close);
    if (okBtn != nullptr)
        okBtn->AddListener([this, close] {
            watchWhenClosed = true;
            close();
        });
}

void UIRewardsVideo::BeforeShow() {
    UIMyDialog::BeforeShow();
    watchWhenClosed = false;
    const bool ready = IsVideoReady();
    if (okBtn != nullptr) okBtn->interactable = ready;
    if (rewardIconGo != nullptr) rewardIconGo->SetActive(ready);
    if (videoNotReadyText != nullptr) videoNotReadyText->SetActive(!ready);
    if (btnDisableImage != nullptr) btnDisableImage->SetActive(!ready);
    if (countText != nullptr) countText->text = "+ " + std::to_string(rewardData.count);
}

void UIRewardsVideo::AfterClose() {
    UIMyDialog::AfterClose();
    if (!watchWhenClosed) return;
    watchWhenClosed = false;
    const RewardData reward = rewardData;
    VideoOffer::Show([reward](bool finished) {
        if (finished) EventManager::PostMessageData(MsgType::UI_ReceiveReward, reward);
    });
}

}  // namespace brimlow
