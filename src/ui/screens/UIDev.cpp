// SPDX-License-Identifier: MIT
#include "ui/screens/UIDev.h"

#include "control/AdsFacade.h"
#include "control/NoMoreMoveStyle.h"
#include "data/PlayerManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/screens/DevHelper.h"
#include "ui/screens/UIController.h"
#include "ui/screens/VideoOffer.h"

namespace brimlow {

// Wires the developer panel's controls to their actions and opens the panel on a key. Bind
// attaches the listeners once, leaving out a control that is null; BeforeShow then copies the
// shared DevHelper::forceWin into the toggle, and OnForceWinChanged writes it back. The rate
// button sets a flag and closes, and AfterClose reads that flag to open the rate prompt once the
// panel has gone.
void UIDev::Bind() {
    if (bound) return;
    bound = true;
    if (forceWinToggle != nullptr) forceWinToggle->AddListener([this](bool on) { OnForceWinChanged(on); });
    if (noMoreMoveBtn != nullptr) noMoreMoveBtn->AddListener([this] { BtnNoMoreMove(); });
    if (rateBtn != nullptr) rateBtn->AddListener([this] { BtnRate(); });
    if (adBtn != nullptr)
        adBtn->AddListener([] {
            if (AdsFacade* ads = VideoOffer::Ads()) ads->ShowMediationDebugger();
        });
    if (closeBtn != nullptr) closeBtn->AddListener([this] { BtnClose(); });
    if (addStarBtn != nullptr)
        addStarBtn->AddListener([] {
            if (PlayerManager* player = PlayerManager::Instance()) player->SetStar(GIFT, true);
        });
    if (addCoinBtn != nullptr)
        addCoinBtn->AddListener([] {
            if (PlayerManager* player = PlayerManager::Instance()) player->SetCoin(GIFT, true);
        });
}

void UIDev::BeforeShow() {
    UIMyDialog::BeforeShow();
    // Drops a request left from an earlier showing, so that closing with another button brings no
    // rate prompt.
    rateWhenClosed = false;
    if (forceWinToggle != nullptr) forceWinToggle->SetIsOn(DevHelper::forceWin, false);
}

void UIDev::OnForceWinChanged(bool value) {
    DevHelper::forceWin = value;
}

void UIDev::BtnNoMoreMove() {
    EventManager::PostMessageData(MsgType::Game_NoMoreMove, NoMoreMoveStyle::MagicWand);
    UIController::CloseDialog(this, true);
}

void UIDev::BtnRate() {
    // Has to be set before CloseDialog, because AfterClose tests it to decide whether the prompt
    // follows.
    rateWhenClosed = true;
    UIController::CloseDialog(this, true);
}

void UIDev::BtnClose() {
    UIController::CloseDialog(this, true);
}

void UIDev::AfterClose() {
    UIMyDialog::AfterClose();
    if (!rateWhenClosed) return;
    // Cleared before ShowRate, so one press gives one prompt.
    rateWhenClosed = false;
    if (UIController* screens = UIController::Instance()) screens->ShowRate({});
}

void DevPanelKey::Update() {
    if (!GetEngine().GetInput().KeyPressed(engine::Key::F12)) return;
    if (UIController* screens = UIController::Instance()) screens->ShowDev();
}

}  // namespace brimlow
