// SPDX-License-Identifier: MIT
#include "ui/screens/UIStatistics.h"

#include <algorithm>

#include "data/PlayerManager.h"
#include "data/StatisticsData.h"
#include "engine/Button.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UIStatisticsItem.h"

namespace brimlow {

// Fills three columns with the player's figures and resets them on request. Refresh fetches the
// statistics pointer, folds the per-mode records into one through Combined for the first column
// and gives the other two columns their own mode's record. It runs before each showing and again
// after a reset, so the labels follow the data.
SuitStatistics UIStatistics::Combined(const StatisticsData& data) {
    SuitStatistics all;
    auto smallestSet = [](int current, int value) {
        // 0 means no record yet and must not win the minimum: the values 0, 95 and 80 give 80, and
        // zeros alone stay 0.
        if (value == 0) return current;
        return current == 0 ? value : std::min(current, value);
    };
    for (const auto& [difficulty, s] : data.GetSuitStatistics()) {
        all.gamePlayed += s.gamePlayed;
        all.gameWin += s.gameWin;
        all.wonAfterRewind += s.wonAfterRewind;
        all.totalScore += s.totalScore;
        all.bestScore = std::max(all.bestScore, s.bestScore);
        all.bestTime = smallestSet(all.bestTime, s.bestTime);
        all.bestSteps = smallestSet(all.bestSteps, s.bestSteps);
    }
    return all;
}

void UIStatistics::SetAll() {
    if (allItem != nullptr && statistics != nullptr) allItem->Set(Combined(*statistics));
}

void UIStatistics::Refresh() {
    PlayerManager* player = PlayerManager::Instance();
    statistics = player != nullptr ? &player->GetStatisticsData() : nullptr;
    if (statistics == nullptr) return;
    SetAll();
    if (draw1Item != nullptr) draw1Item->Set(statistics->Get(DrawMode::One));
    if (draw3Item != nullptr) draw3Item->Set(statistics->Get(DrawMode::Three));
}

void UIStatistics::BeforeShow() {
    UIMyDialog::BeforeShow();
    Refresh();
}

void UIStatistics::CloseScreen() {
    UIController::CloseDialog(this, true);
}

void UIStatistics::Bind() {
    // Both the template and Start call this; without the flag each button would get a second
    // listener and one tap on reset would ask twice.
    if (bound) return;
    bound = true;
    for (engine::Button* button : {okBtn, closeBtn})
        if (button != nullptr) button->AddListener([this] { CloseScreen(); });
    if (resetBtn != nullptr)
        resetBtn->AddListener([this] {
            UIController* screens = UIController::Instance();
            if (screens == nullptr) return;
            screens->ShowMessageYNDialog("", LocalizedText::Localize("statistice.resetConfirm"), {}, [this] {
                // The data is cleared before Refresh so that the columns are filled from the reset
                // figures.
                if (statistics != nullptr) statistics->Reset();
                Refresh();
            });
        });
}

}  // namespace brimlow
