// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "game/Card.h"
#include "game/RecordSaveData.h"
#include "game/Stack.h"

namespace brimlow {

using UndoCardFlipCallback = std::function<void(const std::vector<Card*>& flipCards)>;
using UndoCardMoveCallback =
    std::function<void(const std::vector<Card*>& cards, const std::vector<Stack*>& originsStacks,
                       const std::vector<int>& moveOrders)>;

// One player action in the undo history. Entries with the lowest order are taken back first;
// the lists stay the same length and orders never decrease along them.
class Record {
public:
    // Origins are the piles the cards lie on now.
    explicit Record(const std::vector<Card*>& cards);
    Record(const std::vector<Card*>& cards, Stack& origin);
    Record(const std::vector<Card*>& cards, const std::vector<Stack*>& origins);
    // Rebuilds a stored record. Entries whose card or pile id is unknown are dropped (stored data
    // is outside input); a short orders list gives order 0 to the missing entries.
    Record(const RecordSaveData& data, const std::function<Card*(int)>& cardById,
           const std::function<Stack*(int)>& stackById);

    void AddFlip(Card& card) { flipCards.push_back(&card); }
    // The given entries go first with order 0; the existing ones follow with order + 1.
    void AddInFront(const std::vector<Card*>& cards, const std::vector<Stack*>& stacks);
    bool HasMoreToDo() const { return !cardList.empty(); }
    // Restores the faces, then runs the continuation.
    void Undo(const std::function<void()>& callback, const UndoCardFlipCallback& flipCallback) const;
    // Takes back the entries of the lowest order.
    void UndoMore(const UndoCardMoveCallback& callback);

    const std::vector<Card*>& GetCards() const { return cardList; }
    const std::vector<Stack*>& GetStacks() const { return originsStackList; }
    const std::vector<int>& GetMoveOrder() const { return moveOrder; }
    const std::vector<Card*>& GetFlipCards() const { return flipCards; }
    RecordSaveData GetSaveData() const;

private:
    std::vector<Card*> cardList;
    std::vector<Stack*> originsStackList;
    std::vector<int> moveOrder;
    std::vector<Card*> flipCards;
};

}  // namespace brimlow
