// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "game/Card.h"
#include "game/Stack.h"

namespace brimlow {

// The answer of a move search: move this card (and everything above it) to this pile.
// cardId -1 means "touch the stock"; hintAction names the hint rule (0 when not a hint).
struct CardAndStack {
    int cardId = -1;
    int stackId = -1;
    int hintAction = 0;

    CardAndStack() = default;
    CardAndStack(int card, int stack, int action) : cardId(card), stackId(stack), hintAction(action) {}
    CardAndStack(const Card& card, const Stack& stack, int action)
        : CardAndStack(card.Id, stack.Id, action) {}

    int GetCardId() const { return cardId; }
    int GetStackId() const { return stackId; }
    std::string ToString() const {
        return "[CardAndStack] card = " + std::to_string(cardId) + " , stackId = " + std::to_string(stackId);
    }
    bool operator==(const CardAndStack&) const = default;
};

}  // namespace brimlow
