// SPDX-License-Identifier: MIT
#include "game/Record.h"

#include <algorithm>

#include "game/GameLog.h"

namespace brimlow {

// Holds one action as three parallel lists (cards, origin piles, orders) plus a separate list of
// flipped cards, and takes it back in groups. New records start with order 0 throughout, and
// AddInFront raises the existing orders to make room for later moves. Undo hands out the flips and
// runs a continuation; each UndoMore then cuts the lowest-order group out of the lists, until
// HasMoreToDo is false. This constructor asks each card for its present pile, so it must run
// before the cards are moved.
Record::Record(const std::vector<Card*>& cards) : cardList(cards), moveOrder(cards.size(), 0) {
    originsStackList.reserve(cards.size());
    for (Card* card : cards) originsStackList.push_back(card->GetStack());
}

// Gives each card the same origin without asking the card, so it also works after the cards have
// left that pile.
Record::Record(const std::vector<Card*>& cards, Stack& origin)
    : cardList(cards), originsStackList(cards.size(), &origin), moveOrder(cards.size(), 0) {}

Record::Record(const std::vector<Card*>& cards, const std::vector<Stack*>& origins)
    : cardList(cards), originsStackList(origins), moveOrder(cards.size(), 0) {
    // Keeps the lists aligned by index: three cards with two origins get a null third origin, and
    // surplus origins are cut off.
    originsStackList.resize(cardList.size(), nullptr);
}

Record::Record(const RecordSaveData& data, const std::function<Card*(int)>& cardById,
               const std::function<Stack*(int)>& stackById) {
    size_t dropped = 0;
    for (size_t i = 0; i < data.cards.size(); ++i) {
        Card* card = cardById(data.cards[i]);
        Stack* origin = i < data.origins.size() ? stackById(data.origins[i]) : nullptr;
        // Checked before the first push, so a dropped entry leaves no gap in one list against the
        // others.
        if (card == nullptr || origin == nullptr) {
            ++dropped;
            continue;
        }
        cardList.push_back(card);
        originsStackList.push_back(origin);
        // Reads by the stored index i and not by the length of the rebuilt list, so an order stays
        // with its card after earlier entries were dropped.
        moveOrder.push_back(i < data.orders.size() ? data.orders[i] : 0);
    }
    for (int id : data.flips) {
        if (Card* card = cardById(id))
            flipCards.push_back(card);
        else
            ++dropped;
    }
    if (dropped > 0)
        GameLog::Warning("stored undo record: dropped " + std::to_string(dropped) + " unknown ids");
}

void Record::AddInFront(const std::vector<Card*>& cards, const std::vector<Stack*>& stacks) {
    // Shifting first frees order 0: adding two cards to orders 0, 0, 1 gives 0, 0, 1, 1, 2.
    for (int& order : moveOrder) ++order;
    size_t n = cards.size();
    cardList.insert(cardList.begin(), cards.begin(), cards.end());
    // The minimum keeps the copy inside a stacks list shorter than cards; the resize below fills
    // the rest with null.
    std::vector<Stack*> origins(stacks.begin(),
                                stacks.begin() + static_cast<long>(std::min(n, stacks.size())));
    origins.resize(n, nullptr);
    originsStackList.insert(originsStackList.begin(), origins.begin(), origins.end());
    moveOrder.insert(moveOrder.begin(), n, 0);
}

void Record::Undo(const std::function<void()>& callback, const UndoCardFlipCallback& flipCallback) const {
    if (flipCallback) flipCallback(flipCards);
    // Nothing of this record may be used after this call, since the continuation passed by
    // RecordList can empty the record and pop it from the history.
    if (callback) callback();
}

void Record::UndoMore(const UndoCardMoveCallback& callback) {
    if (moveOrder.empty()) return;
    int low = *std::min_element(moveOrder.begin(), moveOrder.end());
    std::vector<Card*> cards;
    std::vector<Stack*> origins;
    std::vector<int> orders;
    // Stored records may break the sorted-orders invariant, so collect wherever the group lies.
    size_t keep = 0;
    // Takes out the group and closes the gaps in one pass. With orders 0, 1, 0 the entries at 0
    // and 2 are collected, the one at 1 moves to slot 0, and keep ends at 1.
    for (size_t i = 0; i < moveOrder.size(); ++i) {
        if (moveOrder[i] == low) {
            cards.push_back(cardList[i]);
            origins.push_back(originsStackList[i]);
            orders.push_back(moveOrder[i]);
        } else {
            cardList[keep] = cardList[i];
            originsStackList[keep] = originsStackList[i];
            moveOrder[keep] = moveOrder[i];
            ++keep;
        }
    }
    cardList.resize(keep);
    originsStackList.resize(keep);
    moveOrder.resize(keep);
    // The lists are already shortened here, so the callback sees the record without this group.
    // Without a callback the group is removed all the same.
    if (callback) callback(cards, origins, orders);
}

RecordSaveData Record::GetSaveData() const {
    RecordSaveData data;
    for (const Card* card : cardList) data.cards.push_back(card->Id);
    // A null origin is stored as -1, which keeps origins as long as cards.
    for (const Stack* stack : originsStackList) data.origins.push_back(stack != nullptr ? stack->Id : -1);
    data.orders = moveOrder;
    for (const Card* card : flipCards) data.flips.push_back(card->Id);
    return data;
}

}  // namespace brimlow
