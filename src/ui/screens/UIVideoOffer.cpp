// SPDX-License-Identifier: MIT
#include "ui/screens/UIVideoOffer.h"

#include "engine/Button.h"
#include "engine/Object.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/screens/UIController.h"
#include "ui/screens/VideoOffer.h"

namespace brimlow {

// Carries a reward offer from its OK button to the video in two steps: the button sets
// watchWhenClosed and closes the dialog, and AfterClose starts the video if the flag is set.
void UIVideoOffer::Bind() {
    if (bound) return;
    bound = true;
    if (closeBtn != nullptr) closeBtn->AddListener([this] { UIController::CloseDialog(this, true); });
    if (okBtn != nullptr)
        okBtn->AddListener([this] {
            watchWhenClosed = true;
            UIController::CloseDialog(this, true);
        });
}

bool UIVideoOffer::ShowOffer() {
    UIMyDialog::BeforeShow();
    // Cleared on each showing, so an earlier OK cannot start a video after this one is merely
    // closed.
    watchWhenClosed = false;
    const bool ready = OfferReady();
    if (okBtn != nullptr) okBtn->interactable = ready;
    if (btnDisableImage != nullptr) btnDisableImage->SetActive(!ready);
    return ready;
}

void UIVideoOffer::AfterClose() {
    UIMyDialog::AfterClose();
    if (!watchWhenClosed) return;
    watchWhenClosed = false;
    BeforeVideo();
    // The callback captures this copy instead of this, so it does not depend on the dialog when
    // the video ends.
    const RewardData reward = rewardData;
    VideoOffer::Show([reward](bool finished) {
        if (finished) EventManager::PostMessageData(MsgType::UI_ReceiveReward, reward);
    });
}

}  // namespace brimlow
