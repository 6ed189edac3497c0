// SPDX-License-Identifier: MIT
// Pointer handling on the table: press (stock touch or pick-up), drag, release (drop, slide
// back, tap move or shake), the same player actions at model level, and the keyboard's held
// pick-up (lift, drop, put back).
#include "engine/Input.h"
#include "game/GameLog.h"
#include "game/Klondike.h"
#include "game/SoundRes.h"

namespace brimlow {

int Klondike::PressStock() {
    if (!TakesInput()) return 0;
    int result = MainStackTouch();
    if (result != 0) {
        PlaySound(IsDraw3() ? SoundRes::draw_card3 : SoundRes::draw_card1);
        gameData->AddStep();
    }
    TestAfterMove();
    return result;
}

bool Klondike::PickUp(Card& pressed) {
    if (!TakesInput()) return false;
    Card* card = &pressed;
    if (!card->IsUp) {
        card = card->GetStack() != nullptr ? card->GetStack()->GetFirstUpCard() : nullptr;
        if (card == nullptr) return false;
    }
    if (CardView* view = GetCardItem(card->Id); view != nullptr && !view->IsIdle()) return false;
    if (card->GetStack() == nullptr || !AddCardToMovementGameTest(*card)) return false;
    // Only tableau piles fan their cards: elsewhere a finger can reach the top card alone.
    if (!IsTableau(card->StackId()) && !card->IsTopCard()) return false;
    onTap = CardAndStack(card->Id, card->StackId(), 0);
    movingCards.Add(*card);
    return true;
}

void Klondike::DoPointerDown(const engine::PointerEvent& event) {
    // Cards held up by the keyboard go back; the press does nothing else, so its release cannot
    // drop them wherever they happen to overlap.
    if (movingCards.IsLifted()) {
        CancelLift();
        return;
    }
    // A won table takes no more moves until the next deal or replay: a foundation card taken
    // back down could be played home again and win the game twice.
    if (!TakesInput()) return;
    if (hasMainStacks && TestIfMainStackTouched(event.position)) {
        PressStock();
        return;
    }
    CardView* view = OnTapCardItem(event);
    if (view == nullptr) return;
    Card& card = view->GetCard();
    if (card.GetStack() == nullptr || !AddCardToMovementGameTest(card)) return;
    onTap = CardAndStack(card.Id, card.StackId(), 0);
    movingCards.Add(*view);
}

void Klondike::DoDrag(const engine::PointerEvent& event) {
    movingCards.Move(event.delta);
}

void Klondike::DoPointerUp(const engine::PointerEvent& event) {
    if (movingCards.IsMoving()) {
        if (StackView* target = GetIntersectingStack(movingCards.First())) {
            // The step before the move, whose completion may already book a win.
            gameData->AddStep();
            movingCards.MoveToDestination(target->GetStack());
        } else {
            movingCards.ReturnToOriginalPos();
        }
    } else if (onTap) {
        if (!OnTapCalculation(event.position))
            if (Card* held = GetCard(onTap->cardId)) ShakeCards(*held);
    }
    ResetOnTap();
}

StackView* Klondike::GetIntersectingStack(CardView* cardItem) const {
    if (cardItem == nullptr) return nullptr;
    const engine::Rect dragged = cardItem->ScreenRect();
    const int own = cardItem->GetCard().StackId();
    for (int id = TABLEAU_FIRST; id <= FOUNDATION_LAST; ++id) {
        if (id == own) continue;
        StackView* pileView = GetStackItem(id);
        if (pileView == nullptr) continue;
        const Stack& pile = Pile(id);
        CardView* topView = pile.IsEmpty() ? nullptr : GetCardItem(pile.GetTopCard()->Id);
        engine::Rect rect = topView != nullptr ? topView->ScreenRect() : pileView->ScreenRect();
        if (rect.Overlaps(dragged) && Test(*pileView, *cardItem)) {
            GameLog::DebugLazy([&] { return "Intersecting Stack : " + std::to_string(id); });
            return pileView;
        }
    }
    return nullptr;
}

void Klondike::ShakeCards(Card& card) {
    if (Stack* stack = card.GetStack()) {
        const auto& pile = stack->GetCards();
        for (int i = card.GetIndexOnStack(); i >= 0 && i < static_cast<int>(pile.size()); ++i)
            if (CardView* view = GetCardItem(pile[static_cast<size_t>(i)]->Id)) view->Shake();
    }
    PlaySound(SoundRes::card_error);
}

void Klondike::ResetOnTap() {
    onTap.reset();
    movingCards.Reset(false);
}

bool Klondike::AcceptsDrop(const Stack& destination) const {
    const Card* first = movingCards.FirstCard();
    return first != nullptr && destination.Id != first->StackId() && destination.Id <= FOUNDATION_LAST &&
           Test(destination, *first);
}

bool Klondike::DropCard(Card& card, Stack& destination) {
    if (!PickUp(card)) return false;
    const bool accepted = AcceptsDrop(destination);
    if (accepted) {
        gameData->AddStep();
        movingCards.MoveToDestination(destination);
    }
    ResetOnTap();
    return accepted;
}

bool Klondike::TapCard(Card& card) {
    if (!PickUp(card)) return false;
    Card* held = GetCard(onTap->cardId);
    bool moved = OnTapCalculation({0, 0});
    if (!moved && held != nullptr) ShakeCards(*held);
    ResetOnTap();
    return moved;
}

bool Klondike::LiftCard(Card& card) {
    if (!PickUp(card)) return false;
    movingCards.Lift();
    return true;
}

bool Klondike::DropLifted(Stack& destination) {
    if (!movingCards.IsLifted()) return false;
    if (AcceptsDrop(destination)) {
        gameData->AddStep();
        movingCards.MoveToDestination(destination);
        ResetOnTap();
        return true;
    }
    Card* held = movingCards.FirstCard();
    const bool home = held != nullptr && held->StackId() == destination.Id;
    const unsigned generation = tableGeneration;
    movingCards.ReturnToOriginalPos([this, held, home, generation] {
        // A player who put the cards back where they were made no mistake; a new deal meanwhile
        // has other cards.
        if (!home && held != nullptr && tableGeneration == generation) ShakeCards(*held);
    });
    ResetOnTap();
    return false;
}

void Klondike::CancelLift() {
    if (!movingCards.IsLifted()) return;
    movingCards.ReturnToOriginalPos();
    ResetOnTap();
}

}  // namespace brimlow
