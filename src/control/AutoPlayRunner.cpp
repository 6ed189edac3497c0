// SPDX-License-Identifier: MIT
#include "control/AutoPlayRunner.h"

#include <algorithm>
#include <string>
#include <vector>

#include "control/MagicMove.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "game/Klondike.h"
#include "game/SoundRes.h"

namespace brimlow {

// Plays moves on the player's behalf: either a run that sends cards up until the game is won, or a
// single move of one hidden or talon card. AutoComplete raises the game's auto-play flag and hands
// the work to a coroutine on the host. StartMagicMove asks FindMagicMove for a move, raises the
// same flag and carries on through two nested callbacks, first the effect's and then the move's.
// Both paths lower the flag at their end, and both use `this` until then, so the runner must
// outlive them.
AutoPlayRunner::AutoPlayRunner(engine::Component& host, Klondike* game, engine::Object& effects)
    : host(host), table(game), effects(effects) {}

void AutoPlayRunner::AutoComplete() {
    if (table == nullptr) return;
    table->SetAutoPlay(true);
    host.StartTask(DoAutoComplete());
}

engine::Task AutoPlayRunner::DoAutoComplete() {
    Klondike& game = *table;
    autoCompleting = true;
    // Starting at a multiple of three makes the first card sound, then the fourth, the seventh and
    // so on.
    int moveCounter = 3;
    // Touches of the stock since the last card went up; a table that cannot finish (say a
    // damaged save) would otherwise deal round and round.
    int idleTouches = 0;
    // With a 52-card deck this allows 106 stock touches in a row without a card going up.
    const int idleLimit = 2 * game.GetNumberOfCards() + 2;
    Stack& stock = *game.GetStack(Klondike::STOCK);
    bool first = true;
    // `first` lets the body run once before WinTest is asked, as a do-while loop would.
    while (first || !game.WinTest()) {
        first = false;
        const std::optional<CardAndStack> m = game.AutoCompletePhaseTwo();
        if (m) {
            Card& card = *game.GetCard(m->cardId);
            Stack& destination = *game.GetStack(m->stackId);
            // The model changes at once and only the view travels, so the next pass reads the new
            // piles even if the card is still on its way.
            card.RemoveFromCurrentStack();
            destination.AddCard(card);
            const int destinationId = destination.Id;
            // Holds the game's address and the pile number by value, not the loop's local
            // references, because it may run after this pass has ended.
            auto landed = [owner = &game, destinationId] {
                if (Klondike::IsFoundation(destinationId)) owner->ShowCollectParticle(destinationId);
                owner->TestAfterMove();
            };
            StackView* stackView = game.GetStackItem(destinationId);
            CardView* cardView = game.GetCardItem(card.Id);
            if (stackView != nullptr && cardView != nullptr)
                stackView->AddCardItemAnim(*cardView, stackView->GetSpacingDirection(),
                                           AUTO_COMPLETE_INTERVAL, landed);
            else
                landed();
            game.GetGameScore().Move(card, destination);
            game.GetGameScore().AddStep();
            idleTouches = 0;
            co_await engine::Seconds(AUTO_COMPLETE_INTERVAL);
            if (moveCounter % 3 == 0) game.PlaySound(SoundRes::cards_flip);
            ++moveCounter;
        } else if (!stock.IsEmpty() && idleTouches < idleLimit) {
            if (game.MainStackTouch() > 0) game.TestAfterMove();
            // The step is counted for every touch, also when MainStackTouch returns zero.
            game.GetGameScore().AddStep();
            ++idleTouches;
            co_await engine::NextFrame();
        } else {
            // Nothing can go up and nothing is left to deal: this pass changed nothing.
            engine::Log::Warning("AutoComplete: the table cannot finish; handing it back to the player");
            break;
        }
    }
    // The gate stays up through the last pause: a new game, replay, undo or tap let in there
    // would land before the finishing move and lose the win.
    co_await engine::Seconds(AUTO_COMPLETE_INTERVAL);
    // The gate comes down before MoveCardFinished runs, while IsAutoCompleting still answers true
    // during that call and turns false only after it.
    game.SetAutoPlay(false);
    game.MoveCardFinished();
    autoCompleting = false;
}

std::optional<CardAndStack> AutoPlayRunner::FindMagicMove() const {
    if (table == nullptr) return std::nullopt;
    const Klondike& game = *table;
    // Lists a card at most once: when several foundations accept it, the lowest-numbered one is
    // taken.
    auto search = [&game](const std::vector<Card*>& cards) {
        std::vector<CardAndStack> found;
        for (Card* card : cards)
            for (int f = Klondike::FOUNDATION_FIRST; f <= Klondike::FOUNDATION_LAST; ++f)
                if (game.CardTest(*game.GetStack(f), *card)) {
                    found.emplace_back(card->Id, f, 0);
                    break;
                }
        return found;
    };
    std::vector<Card*> buried;
    for (int p = Klondike::TABLEAU_FIRST; p <= Klondike::TABLEAU_LAST; ++p)
        for (Card* card : game.GetStack(p)->GetCards())
            if (!card->IsUp) buried.push_back(card);
    // This return comes before the talon is looked at, so a playable talon card alone gives no
    // move.
    if (buried.empty()) return std::nullopt;
    std::vector<CardAndStack> candidates = search(buried);
    if (candidates.empty()) {
        std::vector<Card*> rest;
        // Relies on the waste piles and the stock having consecutive numbers, with the stock last.
        for (int p = Klondike::WASTE_NEWEST; p <= Klondike::STOCK; ++p)
            for (Card* card : game.GetStack(p)->GetCards()) rest.push_back(card);
        candidates = search(rest);
    }
    engine::Log::Debug("cardAndStacks : " + std::to_string(candidates.size()));
    if (candidates.empty()) return std::nullopt;
    // On a tie the card gathered first wins: of candidates with values 3, 2 and 2, the first 2 is
    // taken.
    const auto lowest =
        std::min_element(candidates.begin(), candidates.end(), [&game](const auto& a, const auto& b) {
            return game.GetCard(a.cardId)->Value < game.GetCard(b.cardId)->Value;
        });
    return *lowest;
}

bool AutoPlayRunner::StartMagicMove() {
    const std::optional<CardAndStack> m = FindMagicMove();
    if (!m) {
        engine::Log::Debug("magic is null!");
        return false;
    }
    // The game cannot be null here, because FindMagicMove finds nothing without one.
    Klondike& game = *table;
    Card& card = *game.GetCard(m->cardId);
    engine::Log::Debug("magic ! stackId : " + std::to_string(m->stackId) + " card : " + card.ToString());
    engine::Log::Debug("orign stack : " + std::to_string(card.StackId()));
    game.SetAutoPlay(true);
    if (magicMove == nullptr) magicMove = &MagicMove::Create(effects);
    CardView* cardView = game.GetCardItem(card.Id);
    const engine::Vec2 position = cardView != nullptr ? cardView->GetPosition() : engine::Vec2{0, 0};
    const int cardId = card.Id;
    const int destinationId = m->stackId;
    // Read before the move, since afterwards the card's StackId would name the destination.
    const int originId = card.StackId();
    magicMove->PlayAnim(position, [this, cardId, destinationId, originId] {
        Klondike& g = *table;
        Card& moving = *g.GetCard(cardId);
        // The card may lie face down, so it is turned up before it travels; without a view the
        // model's flag is set directly.
        if (CardView* view = g.GetCardItem(cardId))
            view->SetIsUp(true);
        else
            moving.IsUp = true;
        g.MoveToStack(moving, *g.GetStack(destinationId), Option::MAGIC, MAGIC_MOVE_TIME, [this, originId] {
            Klondike& after = *table;
            // A buried card leaves from inside its pile, so the cards that stay behind are laid
            // out again to close the gap.
            if (Klondike::IsTableau(originId))
                if (StackView* origin = after.GetStackItem(originId)) origin->LayoutCards();
            after.ResetRecord();
            after.SetAutoPlay(false);
        });
        if (Klondike::IsFoundation(destinationId)) g.PlaySound(SoundRes::cardbacksite);
    });
    return true;
}

}  // namespace brimlow
