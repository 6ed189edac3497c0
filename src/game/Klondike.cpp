// SPDX-License-Identifier: MIT
// Klondike rules. Sections:
//   set-up and deal          OnInit, InitCards, InitStacks, DealCards, DealAnimation, DealSound
//   placement and pick-up    Test, CardTest, AddCardToMovementGameTest, CheckFilpTopCard
//   stock and waste          OnMainStackTouch, TestAfterMove
//   taps, win, auto-complete DoubleTapTest, OnTapCalculation, WinTest, AutoComplete*
//   points and undo          AddPointsToScore, Undo, HandleUndoCardFlip
#include "game/Klondike.h"

#include <algorithm>

#include "engine/Task.h"
#include "game/GameLog.h"
#include "game/MsgType.h"
#include "game/SoundRes.h"

namespace brimlow {

namespace {

// Plays Klondike on fifteen piles: seven tableau piles, four foundations, three piles that
// together form the waste, and the stock. A deal fills the model at once; with views, two tasks
// then play its animation and sounds, and they give up when the table generation changes. A stock
// touch makes many unrecorded moves and then writes one history entry for them, while the refill
// after a move is appended to the last entry, so a single undo covers the whole action. Taps and
// auto-complete look for targets with the shared placement test, and points depend only on pile
// ids.
constexpr float STOCK_MOVE_TIME = 0.1f;
constexpr float DEAL_MOVE_TIME = 0.25f;
// A card starts about every 0.01 seconds and slides for 0.25, so up to about 25 slides overlap.
constexpr float DEAL_CARD_INTERVAL = 0.01f;

}  // namespace

// --- set-up and deal ---

void Klondike::OnInit() {
    SetNumberOfDecks(52);
    SetNumberOfStacks(15);
    // The four id lists cover 0 to 14 once each. Other methods compare ids by range, with the
    // tableau lowest and the foundations next, so renumbering piles would break them.
    SetTableauStackIds({0, 1, 2, 3, 4, 5, 6});
    SetFoundationStackIds({7, 8, 9, 10});
    SetDiscardStackIds({11, 12, 13});
    SetMainStackIds({14});
}

// Assigns by index instead of appending, so the vector must already have 52 slots; this is why
// OnInit sets the counts first. A card's id is also its index.
void Klondike::InitCards() {
    for (int id = 0; id < 52; ++id) {
        cards[static_cast<size_t>(id)] = std::make_unique<Card>(id);
        if (views != nullptr)
            views->CreateCardView(*cards[static_cast<size_t>(id)])
                .SetVisible(false);
    }
}

void Klondike::InitStacks() {
    for (int id = 0; id < 15; ++id) {
        stacks[static_cast<size_t>(id)] = std::make_unique<Stack>(id);
        if (views == nullptr) continue;
        StackView& view = views->CreateStackView(*stacks[static_cast<size_t>(id)]);
        view.SetVisible(false);
        view.SetSpacingDirection(IsTableau(id) ? SpacingDirection::Down : SpacingDirection::None);
    }
}

void Klondike::DealCards() {
    // Undo is refused while this flag is set, so the history can't be used in the middle of a
    // deal.
    isAutoPlay = true;
    for (const auto& stack : stacks) stack->RemoveAllCard();
    for (const auto& card : cards) SetCardFace(*card, false);
    movingCards.Reset(true);
    onTap.reset();

    // The deal always takes the last card of the order.
    std::vector<Card*> order = randomCards;
    // Row 0 goes to piles 0 to 6, row 1 to piles 1 to 6, and so on, so pile p gets p + 1 cards.
    // That takes 28 cards of a full order and leaves 24 for the stock. A short order simply ends
    // the deal early.
    for (int row = 0; row <= TABLEAU_LAST; ++row)
        for (int pile = row; pile <= TABLEAU_LAST && !order.empty(); ++pile) {
            Pile(pile).AddCard(*order.back());
            order.pop_back();
        }
    // This turns the tops in the model; with views attached, flipTops turns the shown cards once
    // the stock has arrived.
    for (int pile = TABLEAU_FIRST; pile <= TABLEAU_LAST; ++pile)
        if (Card* top = Pile(pile).GetTopCard()) top->IsUp = true;
    while (!order.empty()) {
        // Still taken from the end, so the first card of randomCards lands on top of the stock and
        // is drawn first.
        Pile(STOCK).AddCard(*order.back());
        order.pop_back();
    }

    const unsigned generation = tableGeneration;
    if (views == nullptr) {
        // Sent while isAutoPlay is still set, just as in the animated deal, so a listener sees the
        // same state either way.
        PostMessage(MsgType::Game_DealComplete);
        isAutoPlay = false;
        return;
    }
    views->StartTask(DealAnimation(generation));
    views->StartTask(DealSound(generation));
}

// Walks the tableau in the same row and pile order as DealCards, but only reads the piles, which
// are already filled. The card of a given row sits at that index counted from the bottom of its
// pile.
engine::Task Klondike::DealAnimation(unsigned generation) {
    for (const auto& card : cards)
        if (CardView* view = GetCardItem(card->Id)) {
            view->SetVisible(true);
            view->SetPosition(dealPosition);
        }
    for (int row = 0; row <= TABLEAU_LAST; ++row)
        for (int pile = row; pile <= TABLEAU_LAST; ++pile) {
            Card* card = Pile(pile).GetCard(row);
            CardView* cardView = card != nullptr ? GetCardItem(card->Id) : nullptr;
            StackView* stackView = GetStackItem(pile);
            if (cardView != nullptr && stackView != nullptr)
                stackView->AddCardItemAnim(*cardView, SpacingDirection::Down, DEAL_MOVE_TIME, {});
            co_await engine::Seconds(DEAL_CARD_INTERVAL);
            // A newer deal owns the table now.
            if (generation != tableGeneration) co_return;
        }
    StackView* stockView = GetStackItem(STOCK);
    const auto& stockCards = Pile(STOCK).GetCards();
    // Runs as an animation's completion, possibly after a newer deal has started, so it checks the
    // generation itself. A view that isn't idle is turned at once instead of getting a flip
    // animation on top of its current one.
    auto flipTops = [this, generation] {
        if (generation != tableGeneration) return;
        for (int pile = TABLEAU_FIRST; pile <= TABLEAU_LAST; ++pile)
            if (Card* top = Pile(pile).GetTopCard())
                if (CardView* view = GetCardItem(top->Id))
                    view->GetState() == CardState::Idle ? view->SetFlipUpAnim() : view->SetIsUp(true);
    };
    // Only the last stock card carries flipTops, so the tableau tops turn once, after the final
    // slide, and not once per card.
    for (size_t i = 0; i < stockCards.size(); ++i) {
        CardView* cardView = GetCardItem(stockCards[i]->Id);
        if (cardView == nullptr || stockView == nullptr) continue;
        bool last = i + 1 == stockCards.size();
        stockView->AddCardItemAnim(*cardView, SpacingDirection::None, DEAL_MOVE_TIME,
                                   last ? std::function<void()>(flipTops) : std::function<void()>{});
    }
    // With no stock cards there is no slide to carry the callback, so the tops are turned
    // directly.
    if (stockCards.empty()) flipTops();
    PostMessage(MsgType::Game_DealComplete);
    co_await engine::Seconds(1.0f);
    // A newer deal has set the flag for itself, and clearing it from here would end that deal's
    // protection early.
    if (generation == tableGeneration) isAutoPlay = false;
}

// The sound plays 0.1 and 0.4 seconds after the deal starts. The check after each of these waits
// keeps a replaced deal silent.
engine::Task Klondike::DealSound(unsigned generation) {
    co_await engine::Seconds(0.1f);
    if (generation != tableGeneration) co_return;
    PlaySound(SoundRes::new_deal);
    co_await engine::Seconds(0.3f);
    if (generation != tableGeneration) co_return;
    PlaySound(SoundRes::new_deal);
    co_await engine::Seconds(0.3f);
}

// --- placement and pick-up ---

bool Klondike::Test(const StackView& destinationItem, const CardView& cardItem) const {
    return Test(destinationItem.GetStack(), cardItem.GetCard());
}

// The three waste piles act as one: a card may be picked up only when the piles holding newer
// cards are empty. Cards outside the waste are not restricted here.
bool Klondike::AddCardToMovementGameTest(const Card& card) {
    if (card.StackId() == WASTE_MIDDLE) return Pile(WASTE_NEWEST).IsEmpty();
    if (card.StackId() == WASTE_OLDEST) return Pile(WASTE_NEWEST).IsEmpty() && Pile(WASTE_MIDDLE).IsEmpty();
    return true;
}

bool Klondike::CheckFilpTopCard(const Stack* stack) const {
    return stack != nullptr && stack->Id <= TABLEAU_LAST && !stack->IsEmpty() && !stack->GetTopCard()->IsUp;
}

// --- stock and waste ---

void Klondike::MoveNoRecord(Card& card, Stack& destination) {
    // NO_RECORD leaves the history to the caller, which notes the whole group of moves itself.
    MoveToStack(card, destination, Option::NO_RECORD, STOCK_MOVE_TIME);
}

// The order matters: the newest pile is raised last, so its cards end up in front of the older
// ones.
void Klondike::BringWasteToFront() const {
    for (int id : {WASTE_OLDEST, WASTE_MIDDLE, WASTE_NEWEST})
        if (StackView* view = GetStackItem(id)) view->SetCardItemsToLast();
}

Card* Klondike::GetPlayableWasteCard() const {
    for (int id : {WASTE_NEWEST, WASTE_MIDDLE, WASTE_OLDEST})
        if (Card* top = Pile(id).GetTopCard()) return top;
    return nullptr;
}

int Klondike::OnMainStackTouch() {
    Stack& stock = Pile(STOCK);
    if (stock.IsEmpty()) {
        // The waste turns back: newest first, so the oldest card ends on top of the stock.
        std::vector<Card*> collected;
        for (int id : {WASTE_NEWEST, WASTE_MIDDLE, WASTE_OLDEST}) {
            // All cards are gathered before the first one moves, because a move changes the piles
            // being walked.
            const auto& pile = Pile(id).GetCards();
            for (auto it = pile.rbegin(); it != pile.rend(); ++it) collected.push_back(*it);
        }
        if (collected.empty()) return 0;
        for (Card* card : collected) SetCardFace(*card, false);
        MoveToStack(collected, stock, Option::REVERSED_RECORD, STOCK_MOVE_TIME);
        return 2;
    }

    std::vector<Card*> shifted;
    std::vector<Stack*> shiftedFrom;
    // Ends only because MoveToStack changes the model at once, so each pass sees a smaller source
    // pile. Taking from the top reverses the cards: a pile of A, B with B on top arrives as B,
    // then A. Each card's source is noted for the history entry.
    auto shiftAll = [&](int from, int to) {
        Stack& source = Pile(from);
        while (Card* top = source.GetTopCard()) {
            shifted.push_back(top);
            shiftedFrom.push_back(&source);
            MoveNoRecord(*top, Pile(to));
        }
    };
    // Needs a card on the stock. The empty case has returned above, and a draw of three limits its
    // count to the stock size.
    auto deal = [&] {
        Card& card = *stock.GetTopCard();
        card.IsUp = true;
        MoveNoRecord(card, Pile(WASTE_NEWEST));
        if (CardView* view = GetCardItem(card.Id)) view->SetIsUp(true);
        return &card;
    };

    std::vector<Card*> recordCards;
    std::vector<Stack*> recordOrigins;
    std::vector<Card*> dealtCards;
    if (!IsDraw3()) {
        // The middle pile must be cleared first; otherwise the newest card would be carried on to
        // the oldest pile as well. With 5 in the middle and 9 newest, drawing a king leaves 5
        // oldest, 9 in the middle and the king newest.
        shiftAll(WASTE_MIDDLE, WASTE_OLDEST);
        shiftAll(WASTE_NEWEST, WASTE_MIDDLE);
        dealtCards.push_back(deal());
    } else {
        // Read before dealing, since each deal shrinks the stock; two cards left give a draw of
        // two.
        int count = std::min(3, stock.GetSize());
        shiftAll(WASTE_MIDDLE, WASTE_OLDEST);
        shiftAll(WASTE_NEWEST, WASTE_OLDEST);
        for (int i = 0; i < count; ++i) dealtCards.push_back(deal());
        Stack& newest = Pile(WASTE_NEWEST);
        // After dealing A, B, C the pile holds them with C on top. The card below the top moves
        // twice: B to the middle, then A to the oldest pile, leaving C playable. These moves stay
        // out of the record, because undo sends the dealt cards straight back to the stock.
        if (newest.GetSize() == 3) {
            MoveNoRecord(*newest.GetCardFromTop(1), Pile(WASTE_MIDDLE));
            MoveNoRecord(*newest.GetCardFromTop(1), Pile(WASTE_OLDEST));
        } else if (newest.GetSize() == 2) {
            MoveNoRecord(*newest.GetCardFromTop(1), Pile(WASTE_OLDEST));
        }
        // A draw of A, B, C is noted as C, B, A, so A returns last and is on top of the stock
        // again.
        std::reverse(dealtCards.begin(), dealtCards.end());
    }
    BringWasteToFront();
    // Undo puts the dealt cards back first (last dealt first), then the shifted waste.
    for (Card* card : dealtCards) {
        recordCards.push_back(card);
        recordOrigins.push_back(&stock);
    }
    recordCards.insert(recordCards.end(), shifted.begin(), shifted.end());
    recordOrigins.insert(recordOrigins.end(), shiftedFrom.begin(), shiftedFrom.end());
    recordList.Add(recordCards, recordOrigins);
    for (Card* card : dealtCards) recordList.AddFlip(*card);
    return 1;
}

// Closes the gap left when the player takes a waste card. With 9 in the middle, 7 on top of the
// oldest pile and the newest pile empty, 9 becomes newest and 7 moves to the middle. If only the
// middle is empty, just the oldest pile's top moves up; if neither is empty, nothing shifts.
void Klondike::TestAfterMove() {
    Stack& newest = Pile(WASTE_NEWEST);
    Stack& middle = Pile(WASTE_MIDDLE);
    Stack& oldest = Pile(WASTE_OLDEST);
    std::vector<Card*> noted;
    std::vector<Stack*> origins;
    if (middle.IsEmpty() || newest.IsEmpty()) {
        if (Card* top = middle.GetTopCard()) {
            noted.push_back(top);
            origins.push_back(&middle);
            MoveNoRecord(*top, newest);
        }
        if (Card* top = oldest.GetTopCard()) {
            noted.push_back(top);
            origins.push_back(&oldest);
            MoveNoRecord(*top, middle);
        }
    }
    BringWasteToFront();
    if (noted.empty()) return;
    // Undo must run the shifts backwards: the card from the oldest pile leaves the middle before
    // the other one returns there.
    std::reverse(noted.begin(), noted.end());
    std::reverse(origins.begin(), origins.end());
    recordList.AddToLastEntry(noted, origins);
}

// --- taps, win, auto-complete ---

Stack* Klondike::DoubleTapTest(Card& card) {
    // Foundations come first, and only for a top card, since a covered card can't leave alone.
    // Next a hint counts if it names this very card and a tableau or foundation pile. Last comes
    // the first tableau pile that accepts the card.
    if (card.IsTopCard())
        for (int id = FOUNDATION_FIRST; id <= FOUNDATION_LAST; ++id)
            if (Test(Pile(id), card)) return &Pile(id);
    if (auto hint = HintTest(); hint && hint->cardId == card.Id && hint->stackId <= FOUNDATION_LAST)
        return GetStack(hint->stackId);
    for (int id = TABLEAU_FIRST; id <= TABLEAU_LAST; ++id)
        if (Test(Pile(id), card)) return &Pile(id);
    return nullptr;
}

bool Klondike::OnTapCalculation(engine::Vec2 /*point*/) {
    if (!onTap) return false;
    Card* card = GetCard(onTap->cardId);
    if (card == nullptr) return false;
    // For a waste card this repeats the pick-up rule, so a card covered by newer ones can't be
    // tapped away.
    if (!IsTableau(card->StackId()) && !AddCardToMovementTest(*card)) return false;
    auto target = DoubleTap(*card);
    if (!target) return false;
    // Reached only once a target is known, so a refused tap costs no step.
    movingCards.Reset(false);
    movingCards.Add(*card);
    // The step first: without views the move, and the win bonus it may earn, completes at once.
    gameData->AddStep();
    movingCards.MoveToDestination(Pile(target->stackId));
    return true;
}

// Counting is enough: four foundations of 13 hold the whole deck of 52.
bool Klondike::WinTest() {
    for (int id = FOUNDATION_FIRST; id <= FOUNDATION_LAST; ++id)
        if (Pile(id).GetSize() != 13) return false;
    return true;
}

// Every tableau card must be face up. Drawing one card at a time reaches each stock card in turn,
// so that suffices there; drawing three can leave cards covered, so at most one card may remain in
// the stock and one in the newest waste pile.
bool Klondike::AutoCompleteStartTest() {
    for (int id = TABLEAU_FIRST; id <= TABLEAU_LAST; ++id)
        for (const Card* card : Pile(id).GetCards())
            if (!card->IsUp) return false;
    if (!IsDraw3()) return true;
    return Pile(STOCK).GetSize() <= 1 && Pile(WASTE_MIDDLE).IsEmpty() && Pile(WASTE_OLDEST).IsEmpty() &&
           Pile(WASTE_NEWEST).GetSize() <= 1;
}

std::optional<CardAndStack> Klondike::AutoCompletePhaseTwo() {
    for (int f = FOUNDATION_FIRST; f <= FOUNDATION_LAST; ++f)
        for (int t = TABLEAU_FIRST; t <= TABLEAU_LAST; ++t)
            if (Card* top = Pile(t).GetTopCard(); top != nullptr && Test(Pile(f), *top))
                return CardAndStack(*top, Pile(f), 0);
    for (int f = FOUNDATION_FIRST; f <= FOUNDATION_LAST; ++f)
        for (int w : {WASTE_NEWEST, WASTE_MIDDLE, WASTE_OLDEST}) {
            // Searches the whole pile, not just its top, so auto-complete may take a waste card
            // from under newer ones, which a player can't do.
            const auto& pile = Pile(w).GetCards();
            for (auto it = pile.rbegin(); it != pile.rend(); ++it)
                if ((*it)->IsUp && Test(Pile(f), **it)) return CardAndStack(**it, Pile(f), 0);
        }
    return std::nullopt;
}

// Counts a dragged card as moving too, unlike IsCardAnimating, which leaves drags out. Without
// views moves complete within the call, so nothing can be in motion.
bool Klondike::IsCardMoving() const {
    if (views == nullptr) return false;
    for (const auto& card : cards)
        if (CardView* view = views->GetCardView(card->Id); view != nullptr && !view->IsIdle()) return true;
    return false;
}

bool Klondike::IsCardAnimating() const {
    if (views == nullptr) return false;
    for (const auto& card : cards)
        if (CardView* view = views->GetCardView(card->Id);
            view != nullptr && !view->IsIdle() && view->GetState() != CardState::Drag)
            return true;
    return false;
}

// --- points and undo ---

int Klondike::AddPointsToScore(std::span<Card* const> /*cards*/, std::span<const int> originIDs,
                               std::span<const int> destinationIDs, bool /*isUndoMovement*/) {
    if (originIDs.empty() || destinationIDs.empty()) return 0;
    // The first pair decides for the whole move, so a run of several cards earns the same as a
    // single card. The undo flag isn't needed, because GameScore subtracts the same points itself.
    int o = originIDs[0];
    int d = destinationIDs[0];
    // Equal ids stand for a turned card: HandleUndoCardFlip books a card against the pile it is
    // already on, which takes back 5 points.
    if (o == d) return 5;
    if (IsWaste(o) && IsTableau(d)) return 5;
    if (IsWaste(o) && IsFoundation(d)) return 10;
    if (IsTableau(o) && IsFoundation(d)) return 10;
    if (IsFoundation(o) && IsTableau(d)) return -10;
    if (IsFoundation(o) && d >= WASTE_NEWEST && d <= STOCK) return -10;
    return 0;
}

// Also refuses during a drag or a deal; the history is then left untouched.
bool Klondike::Undo() {
    // A won game stays won: its cards are already cleared away for the result.
    if (IsCardMoving() || isAutoPlay || gameData->IsWin()) return false;
    return recordList.Undo();
}

void Klondike::HandleUndoCardFlip(const std::vector<Card*>& flipCards) {
    Game::HandleUndoCardFlip(flipCards);
    for (Card* card : flipCards)
        if (card->IsUp && card->GetStack() != nullptr) gameData->Undo(*card, *card->GetStack());
}

}  // namespace brimlow
