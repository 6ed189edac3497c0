// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/RecordSaveData.h"

namespace brimlow {

// What a saved game hands back to the table: the snapshot of Game::GetRandomCardIds,
// GetCardsState, GetAllStackCardIds, the score record and the undo history.
struct GameLoadData {
    bool isWin = false;
    int score = 0;
    int step = 0;
    std::string time = "0";  // whole seconds as decimal text
    std::vector<int> randomCards;
    std::vector<int> cardState;            // per card id: 1 face up, 0 face down
    std::vector<std::vector<int>> stacks;  // per pile id: card ids bottom to top
    std::optional<std::vector<RecordSaveData>> records;
};

}  // namespace brimlow
