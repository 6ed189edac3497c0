// SPDX-License-Identifier: MIT
#include "ui/screens/UIMenu.h"

#include <functional>

#include "control/Control.h"
#include "control/KlondikeManager.h"
#include "data/Calendar.h"
#include "data/DataClock.h"
#include "data/PlayerManager.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "sdk/core/QXLog.h"
#include "ui/screens/UIController.h"

namespace brimlow {

// Connects menu buttons to game actions and refreshes their state before each showing. Most
// buttons go through BindAction, which runs a Control method and then closes the menu. BeforeShow
// reads the current game and today's daily challenge, so changes made while the menu is open are
// not reflected until it is shown again.
void UIMenu::Bind() {
    if (bound) return;
    bound = true;
    BindAction(newGameBtn, &Control::NewGame);
    BindAction(winningNewGameBtn, &Control::WinningGame);
    BindAction(dailyBtn, &Control::ShowDaily);
    BindAction(replayGameBtn, &Control::ReplaceGame);
    BindAction(rewindBtn, &Control::Rewind);
    // This listener only closes the menu; no Control action is tied to it here.
    if (statisticsBtn != nullptr) statisticsBtn->AddListener([this] { CloseMenu(); });
}

void UIMenu::BindAction(engine::Button* button, void (Control::*action)()) {
    if (button == nullptr) return;
    button->AddListener([this, action] {
        // The control is read at the click, not when binding, so it may be assigned after Bind;
        // while it is null the button just closes the menu.
        if (control != nullptr) std::invoke(action, control);
        CloseMenu();
    });
}

void UIMenu::CloseMenu() {
    UIController::CloseDialog(this, true);
}

void UIMenu::BeforeShow() {
    UIMyDialog::BeforeShow();
    const KlondikeManager* game = KlondikeManager::Instance();
    const bool canReplay = game != nullptr && game->CanReplaceGame();
    QX::QXLog::Debug(std::string("canPlayGame : ") + (canReplay ? "True" : "False"));
    // Replay stays visible but disabled, whereas rewind below is hidden altogether; with no game,
    // neither can be used.
    if (replayGameBtn != nullptr) replayGameBtn->interactable = canReplay;
    if (rewindBtn != nullptr)
        rewindBtn->GetObject().SetActive(game != nullptr && game->GetWinnability() == Winnability::Lost);
    if (dailyTipGo != nullptr) {
        PlayerManager* player = PlayerManager::Instance();
        const LocalDate today = Calendar::DateOf(DataClock::Now());
        const bool solved =
            player != nullptr && player->GetDaily().Solved(today.year, today.month, today.day);
        // Without a player the day counts as unsolved, so the badge shows.
        dailyTipGo->SetActive(!solved);
    }
}

}  // namespace brimlow
