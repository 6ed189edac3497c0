// SPDX-License-Identifier: MIT
#include "game/Stack.h"

#include <algorithm>

namespace brimlow {

// Keeps the pile's list and the links inside each card in step: adding sets stackId and stack,
// removing resets them to -1 and null. AddCard does not take the card off its former pile, so
// remove it there first; a later removal would wipe the new links.
void Stack::AddCard(Card& card) {
    cards.push_back(&card);
    card.stackId = Id;
    card.stack = this;
}

void Stack::RemoveCard(Card& card) {
    auto it = std::find(cards.begin(), cards.end(), &card);
    // A card that is not on this pile keeps its links, which may point to another pile.
    if (it == cards.end()) return;
    cards.erase(it);
    card.stackId = -1;
    card.stack = nullptr;
}

void Stack::RemoveAllCard() {
    for (Card* card : cards) {
        card->stackId = -1;
        card->stack = nullptr;
    }
    cards.clear();
}

int Stack::GetIndexOfCard(const Card& card) const {
    auto it = std::find(cards.begin(), cards.end(), &card);
    return it == cards.end() ? -1 : static_cast<int>(it - cards.begin());
}

Card* Stack::GetCardFromTop(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    // With five cards, index 1 gives 5 - 1 - 1 = 3, the card under the top one.
    return cards[cards.size() - 1 - static_cast<size_t>(index)];
}

std::vector<int> Stack::GetCardIds() const {
    std::vector<int> ids;
    ids.reserve(cards.size());
    for (const Card* card : cards) ids.push_back(card->Id);
    return ids;
}

}  // namespace brimlow
