// SPDX-License-Identifier: MIT
// UIController: the result screen, the reward dialogs, the prompts, the guides, the language
// list, the developer panel and the loading cover; their messages and openers.
#include <fmt/format.h>

#include "control/Control.h"
#include "data/PlayerManager.h"
#include "data/UDGameScore.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "game/MsgType.h"
#include "sdk/core/QXLog.h"
#include "ui/screens/UIBottom.h"
#include "ui/screens/UICollectGift.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UIDev.h"
#include "ui/screens/UIGameComplete.h"
#include "ui/screens/UIGuide.h"
#include "ui/screens/UILanguage.h"
#include "ui/screens/UILoading.h"
#include "ui/screens/UINoMoreMove.h"
#include "ui/screens/UIOpenGift.h"
#include "ui/screens/UIRate.h"
#include "ui/screens/UIRewardsVideo.h"
#include "ui/screens/UIStarGet.h"
#include "view/ResourcesTools.h"

namespace brimlow {

using Velquor::UIDialog;

// Makes the dialogs that must exist before a message asks for them: the handlers of
// UI_ShowGameComplete and UI_ShowLanguage show what is already here, while the openers further
// down make their own dialog when called. The bottom bar has to be there first, or the result
// screen gets a null control.
void UIController::PlacePromptDialogs() {
    if (canvasGo == nullptr) return;
    if (MakeOnce(uiGameComplete, UIGameComplete::TEMPLATE) != nullptr) {
        // The bottom bar carries the Control its buttons are bound to.
        uiGameComplete->control =
            uiBottom != nullptr ? uiBottom->GetObject().GetComponent<Control>() : nullptr;
        // The result must be answered.
        KeepOnBackKey(uiGameComplete);
    }
    MakeOnce(uiLanguage, UILanguage::TEMPLATE);
    // The cover is loaded directly and not through MakeOnce, so this check is what keeps a second
    // call from loading another cover.
    if (uiLoading == nullptr)
        if (engine::Object* cover = ResourcesTools::LoadTemplate(UILoading::TEMPLATE, canvasGo)) {
            cover->Transform().Stretch();
            cover->SetActive(false);
            uiLoading = cover->GetComponent<UILoading>();
        }
}

// Payloads are read with the pointer form of std::any_cast, which gives null instead of throwing
// when the message is empty or holds another type. The match is exact, so a sender has to post the
// very type named in the handler.
void UIController::ListenPrompts() {
    Listen(MsgType::UI_ShowGameComplete, [this](const engine::Message& m) {
        const auto* score = std::any_cast<UDGameScore>(&m.data);
        // A result screen without a result would show nothing true: it stays closed.
        if (score == nullptr || uiGameComplete == nullptr) {
            QX::QXLog::Debug("UI_ShowGameComplete without a game score");
            return;
        }
        uiGameComplete->Set(*score);
        Show(uiGameComplete, true);
    });
    Listen(MsgType::UI_ShowLanguage, [this](const engine::Message&) { Show(uiLanguage, true); });
    Listen(MsgType::UI_ShowMagicGet,
           [this](const engine::Message&) { ShowRewardVideo(RewardData(RewardType::MagicWand, 1)); });
    Listen(MsgType::UI_ReceiveReward, [this](const engine::Message& m) {
        // Without a RewardData the message is dropped whole: no count is set and no dialog opens.
        const auto* reward = std::any_cast<RewardData>(&m.data);
        if (reward == nullptr) return;
        if (PlayerManager* player = PlayerManager::Instance()) player->SetMagicCount(reward->count);
        ShowCollectGift(*reward);
    });
    // With an empty callback nothing further runs once this guide closes.
    Listen(MsgType::UI_ShowGuide, [this](const engine::Message&) { ShowGuide({}); });
    Listen(MsgType::UI_ShowDailyGuide, [this](const engine::Message&) { ShowDailyGuide(); });
    Listen(MsgType::Game_NoMoreMove, [this](const engine::Message& m) {
        // A message that carries no style falls back to the magic wand.
        const auto* style = std::any_cast<NoMoreMoveStyle>(&m.data);
        ShowNoMoreMove(style != nullptr ? *style : NoMoreMoveStyle::MagicWand);
    });
}

void UIController::ShowRewardVideo(const RewardData& data) {
    QX::QXLog::Debug(fmt::format("ShowRewardVideo : {}", data.count));
    if (MakeOnce(uiRewardsVideo, UIRewardsVideo::TEMPLATE) == nullptr) return;
    // Set before Show, so the dialog opens with this call's reward and not with one left from an
    // earlier opening. The openers below keep the same order.
    uiRewardsVideo->rewardData = data;
    Show(uiRewardsVideo, true);
}

void UIController::ShowCollectGift(const RewardData& data) {
    QX::QXLog::Debug(fmt::format("ShowCollectGift : {}", data.count));
    if (MakeOnce(uiCollectGift, UICollectGift::TEMPLATE) == nullptr) return;
    uiCollectGift->data = data;
    Show(uiCollectGift, true);
}

void UIController::ShowOpenGift(const RewardData& data) {
    QX::QXLog::Debug(fmt::format("ShowOpenGift : {}", data.count));
    if (MakeOnce(uiOpenGift, UIOpenGift::TEMPLATE) == nullptr) return;
    uiOpenGift->rewardData = data;
    Show(uiOpenGift, true);
}

void UIController::ShowNoMoreMove(NoMoreMoveStyle style) {
    if (MakeOnce(uiNoMoreMove, UINoMoreMove::TEMPLATE) == nullptr) return;
    uiNoMoreMove->uiStyle = style;
    Show(uiNoMoreMove, true);
}

void UIController::ShowGuide(QX::Callback<> afterCloseCallback) {
    if (MakeOnce(uiGuide, UIGuide::TEMPLATE) == nullptr) return;
    // Assigned on every call, even when empty, so a callback from an earlier opening can't run
    // again.
    uiGuide->afterCloseCallback = std::move(afterCloseCallback);
    Show(uiGuide, true);
}

void UIController::ShowDailyGuide() {
    // The same class as uiGuide but made from a second template and kept in its own member, so the
    // two guides don't replace each other.
    if (MakeOnce(uiDailyGuide, UIGuide::DAILY_TEMPLATE) == nullptr) return;
    Show(uiDailyGuide, true);
}

void UIController::ShowRate(QX::Callback<> afterCloseCallback) {
    if (MakeOnce(uiRate, UIRate::TEMPLATE) == nullptr) return;
    uiRate->afterCloseCallback = std::move(afterCloseCallback);
    Show(uiRate, true);
}

void UIController::ShowDev() {
    if (MakeOnce(uiDev, UIDev::TEMPLATE) == nullptr) return;
    Show(uiDev, true);
}

void UIController::ShowEFStarCollect(const GameStart& gameStart) {
    if (MakeOnce(uiStarGet, ::UIStarGet::TEMPLATE) == nullptr) return;
    // The star must land before the next game is dealt.
    KeepOnBackKey(uiStarGet);
    // Looked up on each call; without a bottom bar the star has no target.
    uiStarGet->starTarget = uiBottom != nullptr ? uiBottom->starTargetTrans : nullptr;
    uiStarGet->SetData(gameStart);
    Show(uiStarGet, true);
}

void UIController::OnDeal() {
    if (uiGameComplete == nullptr || !uiGameComplete->GetDialogActiveSelf()) return;
    // Already on its way out (its own button dealt): the close runs on.
    const auto state = uiGameComplete->GetState();
    // The test leans on the order of ReadyState: whatever lies from WILL_CLOSE to HIDDEN counts as
    // closing or closed. A state added between the two would be left alone here as well.
    if (state >= UIDialog::ReadyState::WILL_CLOSE && state <= UIDialog::ReadyState::HIDDEN) return;
    Close(uiGameComplete, false);
}

// Does nothing while there is no cover, as does HideLoading, so both may be called before
// PlacePromptDialogs.
void UIController::InitLoading() {
    if (uiLoading != nullptr) uiLoading->Init();
}

void UIController::HideLoading() {
    if (uiLoading != nullptr) uiLoading->Hide();
}

}  // namespace brimlow
