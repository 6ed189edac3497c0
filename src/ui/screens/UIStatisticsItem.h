// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace brimlow {

struct SuitStatistics;

// One column of the statistics: the figures of one draw mode (or of all games).
class UIStatisticsItem : public engine::Component {
public:
    engine::Text* gamePlayText = nullptr;
    engine::Text* gameWonText = nullptr;
    engine::Text* winningStreakText = nullptr;
    engine::Text* winText = nullptr;
    engine::Text* bestMoveText = nullptr;
    engine::Text* bestTimeText = nullptr;
    engine::Text* bestScoreText = nullptr;
    engine::Text* totalScoreText = nullptr;
    engine::Text* wonAfterRewindText = nullptr;

    // Whole numbers in decimal (the best time in seconds); the win rate as a percentage.
    void Set(const SuitStatistics& statistics);
};

}  // namespace brimlow
