// SPDX-License-Identifier: MIT
#include "ui/screens/UIOpenGift.h"

#include "data/FreeGiftManager.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/screens/UIController.h"
#include "ui/screens/VideoOffer.h"

namespace brimlow {

void UIOpenGift::Bind() {
    if (bound) return;
    bound = true;
    auto close = [this] { UIController::CloseDialog(this, true); };
    if (closeBtn != nullptr) closeBtn->AddListener(close);
    if (okBtn != nullptr)
        okBtn->AddListener([this, close] {
            openWhenClosed = true;
            close();
        });
}

void UIOpenGift::BeforeShow() {
    UIMyDialog::BeforeShow();
    openWhenClosed = false;
    const bool ready = VideoOffer::IsReady();
    if (okBtn != nullptr) okBtn->interactable = ready;
    if (btnDisableImage != nullptr) btnDisableImage->SetActive(!ready);
}

void UIOpenGift::AfterClose() {
    UIMyDialog::AfterClose();
    if (!openWhenClosed) return;
    openWhenClosed = false;
    if (FreeGiftManager* gift = FreeGiftManager::Instance()) gift->StartGiftVideo();
    const RewardData reward = rewardData;
    VideoOffer::Show([reward](bool finished) {
        if (finished) EventManager::PostMessageData(MsgType::UI_ReceiveReward, reward);
    });
}

}  // namespace brimlow
