// SPDX-License-Identifier: MIT
// The hint search: seven rules tried in a fixed order, the first answer wins.
//   1 a tableau run lying on face-down cards to another tableau pile
//   2 a tableau run filling its pile (not a king) to another tableau pile
//   3 a tableau top card to a foundation
//   4 the playable waste card
//   5 touch the stock
//   6 a foundation card down to the tableau so that a buried run can follow
//   7 the cards above a buried card away so that it can reach its foundation
#include <array>

#include "game/Klondike.h"

namespace brimlow {

std::optional<CardAndStack> Klondike::HintTest(std::vector<Card*>& /*visited*/) {
    // Rules 1 and 2 differ only in which lowest face-up cards they take.
    for (int rule : {1, 2})
        for (int i = TABLEAU_FIRST; i <= TABLEAU_LAST; ++i) {
            Stack& pile = Pile(i);
            Card* c = pile.GetFirstUpCard();
            if (c == nullptr || c->Value == 1) continue;
            bool onFaceDown = !c->IsFirstCard();
            if (rule == 1 && !onFaceDown) continue;
            if (rule == 2 && c->Value == 13 && !onFaceDown) continue;
            for (int j = TABLEAU_FIRST; j <= TABLEAU_LAST; ++j)
                if (j != i && Test(Pile(j), *c)) return CardAndStack(*c, Pile(j), rule);
        }

    // Rule 3: prefer a move that uncovers a card or empties its pile, then the emptiest foundation.
    {
        std::array<CardAndStack, 28> candidates;
        size_t count = 0;
        for (int t = TABLEAU_FIRST; t <= TABLEAU_LAST; ++t) {
            Card* top = Pile(t).GetTopCard();
            if (top == nullptr) continue;
            for (int f = FOUNDATION_FIRST; f <= FOUNDATION_LAST; ++f)
                if (Test(Pile(f), *top)) candidates[count++] = CardAndStack(*top, Pile(f), 3);
        }
        if (count > 0) {
            for (size_t k = 0; k < count; ++k)
                if (GetCard(candidates[k].cardId)->IsFirstUpCard()) return candidates[k];
            size_t best = 0;
            for (size_t k = 1; k < count; ++k)
                if (Pile(candidates[k].stackId).GetSize() < Pile(candidates[best].stackId).GetSize())
                    best = k;
            return candidates[best];
        }
    }

    // Rule 4.
    if (Card* waste = GetPlayableWasteCard()) {
        int first = waste->Value == 1 ? FOUNDATION_FIRST : TABLEAU_FIRST;
        for (int id = first; id <= FOUNDATION_LAST; ++id)
            if (Test(Pile(id), *waste)) return CardAndStack(*waste, Pile(id), 4);
    }

    // Rule 5.
    if (MainStackHint() != nullptr) return CardAndStack(-1, STOCK, 5);

    // Rule 6.
    for (int i = TABLEAU_FIRST; i <= TABLEAU_LAST; ++i) {
        Card* c = Pile(i).GetFirstUpCard();
        if (c == nullptr || c->IsFirstCard() || c->Value == 1 || c->Value == 13) continue;
        const Card* f = FindTestCardInFoundation(*c);
        if (f == nullptr) continue;
        int t = MoveFoundationTopCardToTableau(*f);
        if (IsTableau(t)) return CardAndStack(*f, Pile(t), 6);
    }

    // Rule 7.
    for (int fid = FOUNDATION_FIRST; fid <= FOUNDATION_LAST; ++fid) {
        const Card* top = Pile(fid).GetTopCard();
        if (top == nullptr || top->Value == 13) continue;
        Card* m = nullptr;
        for (int t = TABLEAU_FIRST; t <= TABLEAU_LAST; ++t) {
            const auto& pile = Pile(t).GetCards();
            for (size_t k = 0; k + 1 < pile.size(); ++k) {
                const Card* c = pile[k];
                if (c->IsUp && c->Suit == top->Suit && c->Value == top->Value + 1) {
                    m = pile[k + 1];
                    break;
                }
            }
        }
        if (m == nullptr) continue;
        for (int p = TABLEAU_FIRST; p <= TABLEAU_LAST; ++p)
            if (p != m->StackId() && Test(Pile(p), *m)) return CardAndStack(*m, Pile(p), 7);
    }
    return std::nullopt;
}

Stack* Klondike::MainStackHint() const {
    if (!hasMainStacks) return nullptr;
    Stack& stock = Pile(STOCK);
    if (!stock.IsEmpty()) return &stock;
    if (IsDraw3()) return nullptr;
    for (int source = WASTE_NEWEST; source <= STOCK; ++source)
        for (const Card* card : Pile(source).GetCards())
            for (int id = TABLEAU_FIRST; id <= FOUNDATION_LAST; ++id)
                if (CardTest(Pile(id), *card)) return &stock;
    return nullptr;
}

const Card* Klondike::FindTestCardInFoundation(const Card& card) const {
    if (card.Value == 13) return nullptr;
    for (int id = FOUNDATION_FIRST; id <= FOUNDATION_LAST; ++id) {
        const Card* top = Pile(id).GetTopCard();
        if (top != nullptr && top->Value == card.Value + 1 && !top->SameColor(card)) return top;
    }
    return nullptr;
}

int Klondike::MoveFoundationTopCardToTableau(const Card& card) const {
    for (int id = TABLEAU_FIRST; id <= TABLEAU_LAST; ++id) {
        const Card* top = Pile(id).GetTopCard();
        if (top != nullptr && top->Value == card.Value + 1 && !top->SameColor(card)) return id;
    }
    return -1;
}

}  // namespace brimlow
