// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "game/Klondike.h"
#include "view/CardItem.h"
#include "view/StackItem.h"
#include "view/TableView.h"

namespace controltest {

// Lays out a made-up table (pile id -> card ids bottom to top, face-up flags by card) and shows
// it at once. Cards on no pile are hidden.
inline void ArrangeTable(brimlow::Klondike& game, brimlow::TableView& views, engine::Engine& engine,
                         const std::vector<std::pair<int, std::vector<int>>>& piles,
                         const std::vector<int>& faceUp) {
    for (int s = 0; s < 15; ++s) game.GetStack(s)->RemoveAllCard();
    for (const auto& [pile, ids] : piles)
        for (int id : ids) game.GetStack(pile)->AddCard(*game.GetCard(id));
    for (int id = 0; id < 52; ++id) {
        brimlow::Card& card = *game.GetCard(id);
        card.IsUp = std::find(faceUp.begin(), faceUp.end(), id) != faceUp.end();
        auto& item = *static_cast<brimlow::CardItem*>(views.GetCardView(id));
        item.SetIsUp(card.IsUp);
        item.SetVisible(card.GetStack() != nullptr);
    }
    for (int s = 0; s < 15; ++s) {
        auto& pile = *static_cast<brimlow::StackItem*>(views.GetStackView(s));
        pile.LayoutCards();
        pile.SetCardItemsToLast();
    }
    game.ResetRecord();
    engine.StepFrames(1);
}

inline std::vector<int> IdRange(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id <= to; ++id) ids.push_back(id);
    return ids;
}

}  // namespace controltest
