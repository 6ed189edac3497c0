// SPDX-License-Identifier: MIT
#include "ui/screens/UIStatisticsItem.h"

#include <string>

#include "data/SuitStatistics.h"
#include "engine/Text.h"

namespace brimlow {

// Writes one record into the column's labels, skipping a label that is not set. The record formats
// its own win rate, while the other figures go through std::to_string, so a best time or move
// count of 0 shows as "0".
void UIStatisticsItem::Set(const SuitStatistics& s) {
    auto show = [](engine::Text* label, std::string text) {
        if (label != nullptr) label->text = std::move(text);
    };
    show(gamePlayText, std::to_string(s.gamePlayed));
    show(gameWonText, std::to_string(s.gameWin));
    show(winningStreakText, std::to_string(s.winningStreak));
    show(winText, s.WinRateText());
    show(bestMoveText, std::to_string(s.bestSteps));
    show(bestTimeText, std::to_string(s.bestTime));
    show(bestScoreText, std::to_string(s.bestScore));
    show(totalScoreText, std::to_string(s.totalScore));
    show(wonAfterRewindText, std::to_string(s.wonAfterRewind));
}

}  // namespace brimlow
