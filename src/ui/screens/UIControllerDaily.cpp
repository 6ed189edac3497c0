// SPDX-License-Identifier: MIT
// UIController: the daily calendar, the theme screen and their tips.
#include <any>

#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/screens/UICardLockTip.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UIDaily.h"
#include "ui/screens/UIDailyTip.h"
#include "ui/screens/UITheme.h"
#include "ui/screens/UIThemeNew.h"
#include "ui/screens/UIThemeTip.h"

namespace brimlow {

// Opens the daily calendar, the theme screen and their tips. The two screens are made ahead by
// PlaceDailyAndTheme, the tips by MakeOnce when first asked for, and all go through Show, which
// refuses them during auto play.
void UIController::PlaceDailyAndTheme() {
    MakeOnce(uiDaily, UIDaily::TEMPLATE);
    MakeOnce(uiTheme, UITheme::TEMPLATE);
}

void UIController::ListenDailyAndTheme() {
    Listen(MsgType::UI_ShowDaily, [this](const engine::Message& message) {
        // A message without a UDDaily payload still opens the calendar, just with no win to
        // present.
        const auto* data = std::any_cast<UDDaily>(&message.data);
        ShowDaily(data != nullptr ? std::optional<UDDaily>(*data) : std::nullopt);
    });
    Listen(MsgType::UI_ShowTheme, [this](const engine::Message&) { ShowTheme(); });
}

void UIController::ShowDaily(std::optional<UDDaily> data) {
    if (uiDaily == nullptr) return;
    // The dialog is reused, so an empty value matters too: it wipes the win left from an earlier
    // showing.
    uiDaily->udDaily = data;
    Show(uiDaily, true);
}

void UIController::ShowTheme() {
    Show(uiTheme, true);
}

void UIController::ShowDailyTip() {
    Show(MakeOnce(uiDailyTip, UIDailyTip::TEMPLATE), true);
}

void UIController::ShowThemeTip() {
    Show(MakeOnce(uiThemeTip, UIThemeTip::TEMPLATE), true);
}

void UIController::ShowCardTip() {
    Show(MakeOnce(uiCardLockTip, UICardLockTip::TEMPLATE), true);
}

void UIController::ShowThemeNew(const ThemeData& data, QX::Callback<> afterCloseCallback) {
    UIThemeNew* dialog = MakeOnce(uiThemeNew, UIThemeNew::TEMPLATE);
    if (dialog == nullptr) return;
    // Theme and callback are replaced before Show, since the one dialog serves every call and
    // would otherwise open with the previous theme.
    dialog->SetTheme(data);
    dialog->afterCloseCallback = std::move(afterCloseCallback);
    Show(dialog, true);
}

}  // namespace brimlow
