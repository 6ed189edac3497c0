// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>

namespace brimlow {

class Stack;

// One playing card. Id 0..51 encodes suit and value; the pile fields are written only by Stack.
class Card {
public:
    // Suit of each block of 13 ids: 1 club, 2 heart, 3 spade, 4 diamond.
    static constexpr std::array<int, 4> cardSuitOrder{1, 2, 3, 4};
    // Current card size in table units and view scale, set by the table layout.
    static inline float width = 0;
    static inline float height = 0;
    static inline float scale = 0;

    static int SuitOf(int id) { return cardSuitOrder[static_cast<size_t>((id % 52) / 13)]; }
    static int ValueOf(int id) { return id % 13 + 1; }

    Card(int id, int suit, int value) : Id(id), Suit(suit), Value(value) {}
    // The card with the standard encoding of its id.
    explicit Card(int id) : Card(id, SuitOf(id), ValueOf(id)) {}

    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    const int Id;
    const int Suit;
    const int Value;
    bool IsUp = false;

    int StackId() const { return stackId; }
    Stack* GetStack() const { return stack; }

    // Colour is compared through suit parity: clubs and spades 1, hearts and diamonds 0.
    bool SameColor(const Card& other) const { return Suit % 2 == other.Suit % 2; }
    bool SameFamily(const Card& other) const { return Suit == other.Suit; }

    std::string ToString() const;
    // Removes the card from its pile; does nothing when it lies on none.
    void RemoveFromCurrentStack();
    int GetIndexOnStack() const;
    bool IsTopCard() const;
    bool IsFirstCard() const;
    bool IsFirstUpCard() const;

private:
    friend class Stack;
    int stackId = -1;
    Stack* stack = nullptr;
};

}  // namespace brimlow
