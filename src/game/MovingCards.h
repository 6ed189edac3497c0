// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"

namespace brimlow {

class Card;
class CardView;
class Game;
class Stack;

// The cards picked up by the finger: the picked card first, then the cards above it on its
// pile, bottom to top. Holds model cards; their views (when the table has views) follow.
class MovingCards {
public:
    explicit MovingCards(Game& game) : currentGame(game) {}

    // Picks up the card and every card above it on its pile.
    void Add(Card& card);
    void Add(CardView& cardItem);
    // Drags the views by a pointer movement in screen pixels.
    void Move(engine::Vec2 offset);
    // Keyboard play: holds the cards up off their pile as a drag shows them, with no pointer.
    void Lift();
    // Slides a refused drop back; the pile is laid out again when the last card arrives, then
    // `arrived` runs (at once without views).
    void ReturnToOriginalPos(std::function<void()> arrived = {});
    // A player move of the items onto the pile (MOVE, 0.3 s), then MoveCardFinished.
    void MoveToDestination(Stack& destination);

    Card* FirstCard() const { return items.empty() ? nullptr : items.front(); }
    CardView* First() const;
    const std::vector<Card*>& GetCards() const { return items; }
    int GetSize() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    // How far Lift raises the cards, in table units (y up).
    static constexpr engine::Vec2 LIFT{0, 16};

    // Runs never go to a foundation.
    bool HasSingleCard() const { return items.size() < 2; }
    bool IsMoving() const;
    bool IsReturning() const { return isReturn; }
    // Picked up by Lift and not yet dropped or put back.
    bool IsLifted() const { return lifted; }
    void Reset(bool resetReturnState);

private:
    Game& currentGame;
    std::vector<Card*> items;
    bool moving = false;
    bool isReturn = false;
    bool lifted = false;
};

}  // namespace brimlow
