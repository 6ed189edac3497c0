// SPDX-License-Identifier: MIT
#include "ui/screens/UINoMoreMove.h"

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

void UINoMoreMove::Bind() {
    if (bound) return;
    bound = true;
    if (closeBtn != nullptr) closeBtn->AddListener([this] { OnCloseBtnClick(); });
    if (useBtn != nullptr) useBtn->AddListener([this] { OnUseBtnClick(); });
    if (getAnotherBtn != nullptr) getAnotherBtn->AddListener([this] { OnGetAnotherBtnClick(); });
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
}

void UINoMoreMove::OnCloseBtnClick() {
    UIController::CloseDialog(this, true);
}

void UINoMoreMove::OnUseBtnClick() {
    UIController::CloseDialog(this, true);
}

void UINoMoreMove::OnGetAnotherBtnClick() {
    getReward = false;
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
    getReward = false;
    EventManager::PostMessageData(MsgType::Game_MagicUse, true);
}

}  // namespace brimlow
