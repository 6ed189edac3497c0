// SPDX-License-Identifier: MIT
#include "HintPlayer.h"

#include "engine/Log.h"
#include "game/Klondike.h"

namespace brimlow {

// Drives a real game one action per loop pass: the hinted card is dropped on the hinted stack, or
// the stock is pressed when the hint names no card, and a refused drop or a useless press gives
// up.
std::optional<int> PlayByHints(const std::vector<int>& order, bool draw3, int maxActions) {
    Klondike game;
    game.Init();
    game.SetDrawMode(DrawModeOf(draw3));
    if (!game.NewGame(order)) return std::nullopt;
    game.SetAutoPlay(false);
    for (int action = 1; action <= maxActions; ++action) {
        const auto hint = game.HintTest();
        if (hint && hint->cardId >= 0) {
            Card* card = game.GetCard(hint->cardId);
            Stack* to = game.GetStack(hint->stackId);
            if (card == nullptr || to == nullptr || !game.DropCard(*card, *to)) return std::nullopt;
        } else if (game.PressStock() == 0) {
            return std::nullopt;  // no hint and nothing left to deal
        }
        // Tested after the action, so the winning one is included in the count.
        if (game.WinTest()) return action;
    }
    return std::nullopt;
}

}  // namespace brimlow
