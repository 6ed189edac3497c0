// SPDX-License-Identifier: MIT
#include "game/MovingCards.h"

#include "game/Game.h"
#include "game/GameLog.h"
#include "game/SoundRes.h"

namespace brimlow {

namespace {

// Booleans read "True" / "False" in the log, as everywhere in the game.
const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void MovingCards::Add(Card& card) {
    Stack* stack = card.GetStack();
    // A card that lies on no pile adds nothing, so items keeps what it held before.
    if (stack == nullptr) return;
    const auto& pile = stack->GetCards();
    // Runs from the picked card to the top: index 2 on a pile of five adds indices 2, 3 and 4. A
    // negative index adds nothing. Items is appended to, not replaced, so a new pick-up needs a
    // Reset first.
    for (int i = card.GetIndexOnStack(); i >= 0 && i < static_cast<int>(pile.size()); ++i) {
        Card* item = pile[static_cast<size_t>(i)];
        if (CardView* view = currentGame.GetCardItem(item->Id)) {
            view->SetAsLastSibling();
            // Saved at pick-up, before Move or Lift shifts the view, because ReturnToOriginalPos
            // slides back from wherever the drag ended.
            view->SaveOriginalPos();
        }
        // The card is kept even when it has no view, so MoveToDestination still works on a table
        // without views.
        items.push_back(item);
    }
}

void MovingCards::Add(CardView& cardItem) {
    Add(cardItem.GetCard());
}

CardView* MovingCards::First() const {
    return items.empty() ? nullptr : currentGame.GetCardItem(items.front()->Id);
}

void MovingCards::Move(engine::Vec2 offset) {
    // Set before the check for views, so IsMoving reports the drag even when there is nothing to
    // shift.
    moving = true;
    TableViews* views = currentGame.GetViews();
    if (views == nullptr) return;
    float scale = views->GetScaleRadio();
    // Screen y grows downwards, table y upwards.
    engine::Vec2 step{offset.x * scale, -offset.y * scale};
    for (Card* card : items)
        if (CardView* view = currentGame.GetCardItem(card->Id)) {
            view->SetState(CardState::Drag);
            view->SetPosition(view->GetPosition() + step);
        }
}

void MovingCards::Lift() {
    moving = true;
    // Stays set until Reset; a pointer drag through Move does not set it.
    lifted = true;
    for (Card* card : items)
        if (CardView* view = currentGame.GetCardItem(card->Id)) {
            view->SetState(CardState::Drag);
            view->SetPosition(view->GetPosition() + LIFT);
        }
}

void MovingCards::ReturnToOriginalPos(std::function<void()> then) {
    // With nothing picked up, `then` is not run and isReturn keeps its value.
    if (items.empty()) return;
    isReturn = true;
    GameLog::DebugLazy([&] { return "ReturnToOriginalPos items.Count:" + std::to_string(items.size()); });
    bool slid = false;
    for (size_t i = 0; i < items.size(); ++i) {
        bool last = i + 1 == items.size();
        GameLog::DebugLazy([&] {
            return std::string("ReturnToOriginalPos isLast:") + BoolText(last) + ",i:" + std::to_string(i);
        });
        CardView* view = currentGame.GetCardItem(items[i]->Id);
        if (view == nullptr) continue;
        Stack* stack = items[i]->GetStack();
        std::function<void()> arrived;
        // Only the last card carries the callback, so the layout and `then` run once and not once
        // per card; with three cards that is i = 2.
        if (last) {
            // The pile is captured now, not looked up through items on arrival, so a Reset during
            // the slide does not lose it. The callback also holds `this`, so this object must
            // outlive the slide.
            arrived = [this, stack, then] {
                // Cleared before `then` runs, so the continuation already sees IsReturning() as
                // false.
                isReturn = false;
                GameLog::DebugLazy(
                    [] { return std::string("ReturnToOriginalPos isReturn:") + BoolText(false); });
                if (StackView* stackView = stack ? currentGame.GetStackItem(stack->Id) : nullptr)
                    stackView->LayoutCards();
                if (then) then();
            };
            slid = true;
        }
        view->ReturnToOriginalPos(std::move(arrived));
    }
    // Without views there is nothing to slide.
    if (!slid) {
        isReturn = false;
        if (then) then();
    }
}

void MovingCards::MoveToDestination(Stack& destination) {
    if (items.empty()) return;
    // Works on a copy, so a Reset that clears items does not touch the list handed over.
    std::vector<Card*> cards = items;
    Game& game = currentGame;
    // The landing callback keeps the id and the generation instead of the pile or this object, so
    // it does not depend on either still being there when the cards land.
    int destinationId = destination.Id;
    const unsigned generation = game.GetTableGeneration();
    game.MoveToStack(cards, destination, Option::MOVE, 0.3f, [&game, destinationId, generation] {
        // Landing after a new deal: the move belonged to the earlier one.
        if (game.GetTableGeneration() != generation) return;
        if (game.IsFoundationId(destinationId)) {
            game.ShowCollectParticle(destinationId);
            game.PlaySound(SoundRes::cardbacksite);
        } else {
            game.PlaySound(SoundRes::place_card);
        }
        game.MoveCardFinished();
    });
}

bool MovingCards::IsMoving() const {
    GameLog::DebugLazy([&] {
        return std::string("IsMoving moving:") + BoolText(moving) + ",isReturn:" + BoolText(isReturn);
    });
    return moving || isReturn;
}

// With false, a slide still under way keeps isReturn, and IsMoving stays true until the last
// card's callback clears it.
void MovingCards::Reset(bool resetReturnState) {
    items.clear();
    moving = false;
    lifted = false;
    if (resetReturnState) isReturn = false;
}

}  // namespace brimlow
