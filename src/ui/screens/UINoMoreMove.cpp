// SPDX-License-Identifier: MIT
#include "ui/screens/UINoMoreMove.h"

#include "control/KlondikeManager.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/UIController.h"
#include "ui/screens/VideoOffer.h"

namespace brimlow {

// Runs the prompt for a table without moves or for the magic wand. BeforeShow sets its buttons and
// texts from the video offer and the table's winnability. A finished video sets getReward and
// closes the prompt, and AfterClose turns that flag into the message for the wand's move, so the
// move waits until the prompt has closed.
void UINoMoreMove::Bind() {
    if (bound) return;
    bound = true;
    if (closeBtn != nullptr) closeBtn->AddListener([this] { OnCloseBtnClick(); });
    if (useBtn != nullptr) useBtn->AddListener([this] { OnUseBtnClick(); });
    if (getAnotherBtn != nullptr) getAnotherBtn->AddListener([this] { OnGetAnotherBtnClick(); });
    if (rewindBtn != nullptr) rewindBtn->AddListener([this] { OnRewindBtnClick(); });
}

void UINoMoreMove::BeforeShow() {
    UIMyDialog::BeforeShow();
    getReward = false;
    const bool ready = VideoOffer::IsReady();
    if (getAnotherBtn != nullptr) getAnotherBtn->interactable = ready;
    if (btnDisableImage != nullptr) btnDisableImage->SetActive(!ready);
    if (titleText != nullptr)
        ScreenBuild::Localized(*titleText)
            .SetKey(uiStyle == Style::NoMoreMove ? "title.nomoremove" : "title.magicwand");
    const KlondikeManager* game = KlondikeManager::Instance();
    const bool lost = game != nullptr && game->GetWinnability() == Winnability::Lost;
    // A table lost now but not at the start offers the rewind. One lost from the start has no
    // winnable position to return to, so the text shows instead. Without a game both stay hidden.
    const bool never = lost && game->StartWinnability() == Winnability::Lost;
    if (rewindBtn != nullptr) rewindBtn->GetObject().SetActive(lost && !never);
    if (neverWinnableText != nullptr) neverWinnableText->GetObject().SetActive(never);
}

void UINoMoreMove::OnRewindBtnClick() {
    UIController::CloseDialog(this, true);
    EventManager::PostMessage(MsgType::Game_Rewind);
}

void UINoMoreMove::OnCloseBtnClick() {
    UIController::CloseDialog(this, true);
}

void UINoMoreMove::OnUseBtnClick() {
    UIController::CloseDialog(this, true);
}

void UINoMoreMove::OnGetAnotherBtnClick() {
    getReward = false;
    // Asked again at the tap, since the answer may have changed after BeforeShow set the button.
    if (!VideoOffer::IsReady()) return;
    VideoOffer::Show([this](bool finished) {
        if (!finished) return;
        getReward = true;
        UIController::CloseDialog(this, true);
    });
}

void UINoMoreMove::AfterClose() {
    // No slide-out sound: the wand's move follows at once.
    if (!getReward) return;
    // Cleared before posting, so one video pays for one move.
    getReward = false;
    EventManager::PostMessageData(MsgType::Game_MagicUse, true);
}

}  // namespace brimlow
