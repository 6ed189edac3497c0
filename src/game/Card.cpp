// SPDX-License-Identifier: MIT
#include "game/Card.h"

#include "game/Stack.h"

namespace brimlow {

// Gives a card's log text and answers where it lies by asking the pile it points to; on no pile
// the answers are -1 or false, so callers need no null check.
std::string Card::ToString() const {
    return "[Card " + std::to_string(Id) + ", " + std::to_string(Suit) + ", " + std::to_string(Value) + "]";
}

void Card::RemoveFromCurrentStack() {
    if (stack != nullptr) stack->RemoveCard(*this);
}

int Card::GetIndexOnStack() const {
    return stack != nullptr ? stack->GetIndexOfCard(*this) : -1;
}

bool Card::IsTopCard() const {
    return stack != nullptr && stack->GetTopCard() == this;
}

bool Card::IsFirstCard() const {
    return stack != nullptr && stack->GetCard(0) == this;
}

bool Card::IsFirstUpCard() const {
    return stack != nullptr && stack->GetFirstUpCard() == this;
}

}  // namespace brimlow
