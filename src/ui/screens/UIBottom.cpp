// SPDX-License-Identifier: MIT
#include "ui/screens/UIBottom.h"

#include <any>

#include "control/AdsFacade.h"
#include "data/PlayerManager.h"
#include "data/SettingManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/VideoOffer.h"

namespace brimlow {

// Keeps the bottom bar in step with the messages it listens for and with the ad banner. Start
// subscribes through Listen, which stores the ids that OnDestroy needs to unsubscribe, then runs
// the same refresh methods once so the bar is right before a message arrives. ShowBottom tweens
// the parts to their open or folded places, while Update shifts the bar's own object.
void UIBottom::Start() {
    Listen(MsgType::UI_ShowBottom, [this](const engine::Message&) { ShowBottom(!menuActive); });
    Listen(MsgType::UI_ShowBottomState, [this](const engine::Message& m) {
        // The pointer form of any_cast gives null for a payload of another type, so such a message
        // is ignored instead of throwing.
        if (const bool* active = std::any_cast<bool>(&m.data)) ShowBottom(*active);
    });
    Listen(MsgType::Game_LeftHandLayout, [this](const engine::Message&) { SetMenuBottons(); });
    Listen(MsgType::UI_ShowToast, [this](const engine::Message& m) {
        const std::string* text = std::any_cast<std::string>(&m.data);
        if (text != nullptr && !text->empty()) ShowToast(*text);
    });
    Listen(MsgType::UI_PlayerStarChanged, [this](const engine::Message&) { SetStar(); });
    Listen(MsgType::UI_NewThemeChanged, [this](const engine::Message&) { SetNewThemeTip(); });
    ShowBottom(true);
    SetMenuBottons();
    SetStar();
    SetNewThemeTip();
}

void UIBottom::Update() {
    const AdsFacade* ads = VideoOffer::Ads();
    const bool banner = ads != nullptr && ads->IsBannerShown();
    // The shift below is relative, so it may run only when the banner state changes: repeated each
    // frame it would add up. A banner appearing adds 100 to y, and its going takes the same 100
    // away.
    if (banner == aboveBanner) return;
    aboveBanner = banner;
    GetObject().Transform().anchoredPosition.y += banner ? BANNER_ROOM : -BANNER_ROOM;
}

void UIBottom::OnDestroy() {
    // The handlers capture this, so they must not outlive the component.
    for (const auto& [name, id] : listeners) EventManager::RemoveListener(name, id);
    listeners.clear();
}

void UIBottom::Listen(std::string_view name, engine::MessageDispatcher::Handler handler) {
    listeners.emplace_back(std::string(name), EventManager::AddListener(name, std::move(handler)));
}

void UIBottom::ShowBottom(bool active) {
    // Stored at once, not when the tweens end, so a second toggle during the fold turns the bar
    // back.
    menuActive = active;
    const float buttonsY = active ? 0 : BUTTONS_FOLDED_Y;
    const float countersX = active ? 0 : COUNTERS_FOLDED_X;
    // Earlier tweens run on: each new one starts from where it finds its object.
    engine::Tweens& tweens = GetEngine().GetTweens();
    if (pannel != nullptr) tweens.MoveAnchored(*pannel, {0, buttonsY}, FOLD_TIME);
    if (starRectTrans != nullptr) tweens.MoveAnchored(*starRectTrans, {countersX, STAR_Y}, FOLD_TIME);
    if (coinRectTrans != nullptr) tweens.MoveAnchored(*coinRectTrans, {countersX, COIN_Y}, FOLD_TIME);
    if (arrow != nullptr) tweens.Rotate(*arrow, active ? 0 : -180, FOLD_TIME);
}

void UIBottom::ShowToast(const std::string& text) {
    // The flag falls only in the callback that ends the sequence, so further texts are dropped for
    // about 0.5 + 1 + 0.5 = 2 seconds.
    if (isShowToast || toast == nullptr) return;
    isShowToast = true;
    if (toastText != nullptr) {
        toastText->text = text;
        toastText->language = LocalizedText::LanguageCode();
    }
    // Shrunk before it is activated, or the toast could appear at full size before growing.
    toast->Transform().localScale = {0, 0};
    toast->SetActive(true);
    engine::Tweens& tweens = GetEngine().GetTweens();
    engine::Sequence& sequence = tweens.NewSequence();
    sequence.Append(tweens.Scale(*toast, {1, 1}, TOAST_SCALE_TIME))
        .AppendInterval(TOAST_HOLD_TIME)
        .Append(tweens.Scale(*toast, {0, 0}, TOAST_SCALE_TIME))
        .AppendCallback([this] {
            toast->SetActive(false);
            isShowToast = false;
        });
}

void UIBottom::SetMenuBottons() {
    const SettingManager* settings = SettingManager::Instance();
    const bool leftHand = settings != nullptr && settings->LeftHand();
    // Moving each button to the front in turn reverses the row: A, B, C becomes C, B, A. Moving
    // each to the end restores A, B, C, whatever the order was before.
    for (engine::Object* button : btnTrans) {
        if (button == nullptr) continue;
        if (leftHand)
            button->SetAsFirstSibling();
        else
            button->SetAsLastSibling();
    }
}

void UIBottom::SetStar() {
    const PlayerManager* player = PlayerManager::Instance();
    // Without a player the counters keep their last text, whereas SetNewThemeTip hides its badge.
    if (player == nullptr) return;
    if (starText != nullptr) starText->text = std::to_string(player->Star());
    if (coinText != nullptr) coinText->text = std::to_string(player->Coin());
}

void UIBottom::SetNewThemeTip() {
    const PlayerManager* player = PlayerManager::Instance();
    if (newThemeTip != nullptr)
        newThemeTip->SetActive(player != nullptr && !player->GetUserTheme().newThemeIds.empty());
}

}  // namespace brimlow
