// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "game/Card.h"

namespace brimlow {

// One pile. Index 0 is the bottom card, the last element the top card. It borrows its cards.
class Stack {
public:
    explicit Stack(int id) : Id(id) {}
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;

    const int Id;

    // Appends on top and makes the card point at this pile.
    void AddCard(Card& card);
    // Removes the first occurrence wherever it lies; the card then lies on no pile.
    void RemoveCard(Card& card);
    void RemoveAllCard();

    // Inline: the hint search calls these many times per position.
    int GetFirstUpCardPos() const {
        for (size_t i = 0; i < cards.size(); ++i)
            if (cards[i]->IsUp) return static_cast<int>(i);
        return -1;
    }
    Card* GetFirstUpCard() const {
        int pos = GetFirstUpCardPos();
        return pos < 0 ? nullptr : cards[static_cast<size_t>(pos)];
    }
    int GetIndexOfCard(const Card& card) const;
    Card* GetCard(int index) const {
        return index < 0 || index >= GetSize() ? nullptr : cards[static_cast<size_t>(index)];
    }
    Card* GetTopCard() const { return cards.empty() ? nullptr : cards.back(); }
    // 0 is the top card, 1 the card under it.
    Card* GetCardFromTop(int index) const;

    bool IsEmpty() const { return cards.empty(); }
    int GetSize() const { return static_cast<int>(cards.size()); }
    int Count() const { return GetSize(); }
    const std::vector<Card*>& GetCards() const { return cards; }
    // Bottom to top: the stored form of a pile.
    std::vector<int> GetCardIds() const;

private:
    std::vector<Card*> cards;
};

}  // namespace brimlow
