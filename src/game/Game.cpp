// SPDX-License-Identifier: MIT
// Game, the base of the table. Sections:
//   set-up and games      Init, NewGame, StartGame, id lists, lookups, faces, messages
//   moves                 MoveToStack, MoveCardFinished, MainStackTouch, placement, taps
//   layout                SetUpCardWidth, SetUpHorizontalSpacing
//   snapshot and restore  GetRandomCardIds, GetCardsState, GetAllStackCardIds, Load
//   undo                  HandleUndoCardFlip, HandleUndoCardMove
//   input entries         OnPointerDown ... OnEndDrag
#include "game/Game.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "game/EventManager.h"
#include "game/GameLog.h"
#include "game/TRTools.h"

namespace brimlow {

namespace {

// Keeps a card table's piles, faces, score and undo history in step through deals, moves, undo and
// loading. Every kind of move ends in the MoveToStack overload that takes two spans; it changes
// the piles at once and leaves only the animation and the completion callback for later. Init
// comes first, as it connects the record list to the undo handlers and sets up cards and piles.
// Views are optional: without them the lookups return null, drawing is skipped and the card logic
// still runs. News goes out through events, which falls back to a shared default object.
GameEvents& NoEvents() {
    static GameEvents none;
    return none;
}

}  // namespace

Game::Game() : events(&NoEvents()), gameData(std::make_unique<GameScore>(*this)), movingCards(*this) {}

// Null selects the default object, so events is never null and is called without a check. The
// caller keeps ownership.
void Game::SetEvents(GameEvents* gameEvents) {
    events = gameEvents != nullptr ? gameEvents : &NoEvents();
}

Game::~Game() = default;

// --- set-up and games ---

void Game::Init() {
    // The lambdas hold this, so the Game must stay at the same address for as long as the record
    // list may call them.
    recordList.SetCallback([this](const std::vector<Card*>& flips) { HandleUndoCardFlip(flips); },
                           [this](const std::vector<Card*>& c, const std::vector<Stack*>& s,
                                  const std::vector<int>& o) { HandleUndoCardMove(c, s, o); });
    // This replaces the score object made in the constructor; a pointer to that one taken before
    // Init is no longer valid.
    gameData = std::make_unique<GameScore>(*this);
    OnInit();
    InitCards();
    InitStacks();
}

void Game::NewGame(std::span<Card* const> order) {
    // assign requires that the order is not a view into randomCards itself.
    randomCards.assign(order.begin(), order.end());
    StartGame();
}

bool Game::NewGame(std::span<const int> randomCardIds) {
    // The test comes before anything changes, so a refused order leaves the current game as it is.
    if (!TRTools::IsFullDeck(randomCardIds, GetNumberOfCards())) {
        GameLog::Warning("NewGame: the deal order is not a permutation of the cards; refused");
        return false;
    }
    std::vector<Card*> order;
    order.reserve(randomCardIds.size());
    for (int id : randomCardIds) order.push_back(GetCard(id));
    NewGame(order);
    return true;
}

void Game::StartGame() {
    ++tableGeneration;
    // Score and history are cleared before the deal, so whatever the deal books is kept.
    gameData->Reset();
    recordList.Reset();
    DealCards();
}

// Despite the name, n is the number of card slots. They start out null and GetCard returns null
// until they are filled. Earlier cards are destroyed, so pointers to them end here; a negative n
// gives no slots.
void Game::SetNumberOfDecks(int n) {
    cards.clear();
    cards.resize(static_cast<size_t>(std::max(0, n)));
}

void Game::SetNumberOfStacks(int n) {
    stacks.clear();
    stacks.resize(static_cast<size_t>(std::max(0, n)));
}

// The flag is set even for an empty list, which keeps "set" apart from "never set".
void Game::SetMainStackIds(std::vector<int> ids) {
    mainStackIds = std::move(ids);
    hasMainStacks = true;
}

void Game::SetFoundationStackIds(std::vector<int> ids) {
    foundationStackIds = std::move(ids);
    hasFoundationStacks = true;
}

void Game::SetDiscardStackIds(std::vector<int> ids) {
    discardStackIds = std::move(ids);
    hasDiscardStacks = true;
}

// Null for an id out of range and for a slot not yet filled, so callers can pass unchecked ids.
Stack* Game::GetStack(int id) const {
    if (id < 0 || id >= static_cast<int>(stacks.size())) return nullptr;
    return stacks[static_cast<size_t>(id)].get();
}

Card* Game::GetCard(int id) const {
    if (id < 0 || id >= static_cast<int>(cards.size())) return nullptr;
    return cards[static_cast<size_t>(id)].get();
}

std::vector<Card*> Game::GetCards() const {
    std::vector<Card*> all;
    all.reserve(cards.size());
    for (const auto& card : cards) all.push_back(card.get());
    return all;
}

CardView* Game::GetCardItem(int id) const {
    return views != nullptr ? views->GetCardView(id) : nullptr;
}

StackView* Game::GetStackItem(int id) const {
    return views != nullptr ? views->GetStackView(id) : nullptr;
}

// The empty test must come first, because the suit is read from the top card.
void Game::ShowCollectParticle(int stackId) const {
    Stack* stack = GetStack(stackId);
    if (views == nullptr || stack == nullptr || stack->IsEmpty()) return;
    views->ShowCollectParticle(stackId, stack->GetTopCard()->Suit);
}

void Game::HideCollectParticles() const {
    if (views != nullptr) views->HideCollectParticles();
}

// Testing for the engine here drops the message quietly; EventManager would log a warning.
void GameEvents::PostMessage(std::string_view message) {
    if (engine::Engine::Current() != nullptr) EventManager::PostMessage(message);
}

bool Game::IsFoundationId(int id) const {
    return hasFoundationStacks &&
           std::find(foundationStackIds.begin(), foundationStackIds.end(), id) != foundationStackIds.end();
}

// The fixed widths let the layout be computed without views.
int Game::GameRootWidth(bool isLandscape) const {
    if (views != nullptr) return views->GetGameRootWidth(isLandscape);
    return isLandscape ? 1280 : 720;
}

// Sets the view and the card together, so that the picture and the rules agree.
void Game::SetCardFace(Card& card, bool isUp) const {
    if (CardView* view = GetCardItem(card.Id)) view->SetIsUp(isUp);
    card.IsUp = isUp;
}

// --- moves ---

void Game::MoveToStack(Card& card, Stack& stack, Option option, float duration, Callback completeCb) {
    Card* c = &card;
    Stack* s = &stack;
    MoveToStack(std::span<Card* const>(&c, 1), std::span<Stack* const>(&s, 1), option, duration,
                std::move(completeCb));
}

void Game::MoveToStack(std::span<Card* const> cardList, Stack& stack, Option option, float duration,
                       Callback completeCb) {
    std::vector<Stack*> stackList(cardList.size(), &stack);
    MoveToStack(cardList, stackList, option, duration, std::move(completeCb));
}

// Pairs card i with stack i and ignores what the longer list has beyond the shorter. The piles are
// changed on return, while completeCb may run later, from the last moved card's animation. When no
// card changes its pile, completeCb is not called.
void Game::MoveToStack(std::span<Card* const> cardList, std::span<Stack* const> stackList, Option option,
                       float duration, Callback completeCb) {
    size_t n = std::min(cardList.size(), stackList.size());
    if (n == 0) return;
    cardList = cardList.first(n);
    stackList = stackList.first(n);

    // 1. Book the move while every card still lies on its origin.
    std::vector<Card*> list(cardList.begin(), cardList.end());
    // MOVE and REVERSED_RECORD enter the history and the score, MAGIC only the score, and
    // NO_RECORD neither. UNDO takes the score back and adds no record, so an undo is not itself
    // recorded.
    switch (option) {
        case Option::MOVE:
            recordList.Add(list);
            gameData->Move(cardList, stackList);
            break;
        case Option::UNDO:
            gameData->Undo(cardList, stackList);
            break;
        case Option::MAGIC:
            gameData->Move(cardList, stackList);
            break;
        case Option::REVERSED_RECORD: {
            // Cards 5, 6, 7 are recorded as 7, 6, 5, each with a flip, so that undo turns their
            // faces too. The score still gets the given order.
            std::vector<Card*> reversed(list.rbegin(), list.rend());
            recordList.Add(reversed);
            for (Card* card : reversed) recordList.AddFlip(*card);
            gameData->Move(cardList, stackList);
            break;
        }
        case Option::NO_RECORD:
            break;
    }

    // 2.-3. Change piles; a card already on its destination stays where it is.
    Stack* origin = cardList[0]->GetStack();
    struct Noted {
        Card* card;
        Stack* stack;
    };
    // Only cards that really changed pile are noted, so "last" below means the last one with
    // something to animate.
    std::vector<Noted> moved;
    moved.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Card& card = *cardList[i];
        Stack& destination = *stackList[i];
        if (card.StackId() == destination.Id) continue;
        // Removal finds the old pile through the card's own pointer, so it must run before AddCard
        // puts the card on the new one.
        card.RemoveFromCurrentStack();
        destination.AddCard(card);
        moved.push_back({&card, &destination});
    }

    // 4. A player move uncovers the origin's top card.
    Card* flipped = nullptr;
    // origin was read before the piles changed; by now the first card would name its destination.
    // When cards come from several piles, only the first card's pile is tested.
    if (option == Option::MOVE && CheckFilpTopCard(origin)) {
        flipped = origin->GetTopCard();
        // Only the card is turned here, not its view, so that the view can still play its turning
        // animation in step 6.
        flipped->IsUp = true;
        recordList.AddFlip(*flipped);
    }

    // 5. Animate; only the last card's animation continues the game logic.
    bool animated = false;
    if (views != nullptr) {
        for (size_t i = 0; i < moved.size(); ++i) {
            CardView* cardView = views->GetCardView(moved[i].card->Id);
            StackView* stackView = views->GetStackView(moved[i].stack->Id);
            if (cardView == nullptr || stackView == nullptr) continue;
            bool last = i + 1 == moved.size();
            stackView->AddCardItemAnim(*cardView, stackView->GetSpacingDirection(), duration,
                                       last ? completeCb : Callback{});
            // Stays false when the last moved card has no view or its pile has none. No animation
            // carries the callback then, and the end of this method calls it instead.
            animated = animated || last;
        }
    }

    // 6. The uncovered card turns and scores as a move onto its own pile.
    if (flipped != nullptr) {
        // A busy view ignores clips: it then shows the face at once, so it never shows the wrong one.
        if (CardView* view = GetCardItem(flipped->Id))
            view->GetState() == CardState::Idle ? view->SetFlipUpAnim() : view->SetIsUp(true);
        gameData->Move(*flipped, *flipped->GetStack());
        events->CardFlipped(flipped->Id);
    }

    // Without views the move has completed already.
    if (!animated && !moved.empty() && completeCb) completeCb();
}

// The win flag is set before the extra score is added. A table that is not won gets its mark
// cleared, so a later win starts with the mark unset.
void Game::BookWin(bool win) {
    gameData->SetIsWin(win);
    if (win)
        gameData->AddExtraScore();
    else
        gameData->SetExtraScoreAdded(false);
}

// The tests run first, and the win is booked before AfterCardMove, so its listeners see the
// updated score. Auto-complete is offered only while the table is neither won nor playing by
// itself.
void Game::MoveCardFinished() {
    TestAfterMove();
    bool win = WinTest();
    if (!win && !isAutoPlay) events->CanAutoComplete(AutoCompleteStartTest());
    BookWin(win);
    events->AfterCardMove(win);
}

// A result above 0 counts as a change on the table. The win state is reported but, unlike in
// MoveCardFinished, not booked in the score.
int Game::MainStackTouch() {
    int result = OnMainStackTouch();
    if (result > 0) events->AfterCardMove(WinTest());
    return result;
}

// Compares in screen coordinates, so without views no pile can be hit and the answer is false.
bool Game::TestIfMainStackTouched(engine::Vec2 screenPoint) const {
    if (!hasMainStacks) return false;
    for (int id : mainStackIds)
        if (StackView* view = GetStackItem(id); view != nullptr && view->ScreenRect().Contains(screenPoint))
            return true;
    return false;
}

// Only names the pile to go to; moving the card is left to the caller.
std::optional<CardAndStack> Game::DoubleTap(Card& card) {
    Stack* stack = DoubleTapTest(card);
    if (stack == nullptr) return std::nullopt;
    return CardAndStack(card, *stack, 0);
}

std::optional<CardAndStack> Game::HintTest() {
    std::vector<Card*> visited;
    return HintTest(visited);
}

// A tap on a face-down card counts for the first face-up card of its pile. Null means there is
// nothing to act on: no card was hit, the pile has no face-up card, or the view is still busy.
CardView* Game::OnTapCardItem(const engine::PointerEvent& event) const {
    if (views == nullptr) return nullptr;
    CardView* view = views->FindCardView(event.target);
    if (view == nullptr) return nullptr;
    if (!view->GetCard().IsUp) view = GetTapCardOnStack(*view);
    return view != nullptr && view->IsIdle() ? view : nullptr;
}

CardView* Game::GetTapCardOnStack(CardView& item) const {
    Card& card = item.GetCard();
    if (card.IsUp) return &item;
    Stack* stack = card.GetStack();
    Card* firstUp = stack != nullptr ? stack->GetFirstUpCard() : nullptr;
    return firstUp != nullptr ? GetCardItem(firstUp->Id) : nullptr;
}

// --- layout ---

void Game::SetUpCardWidth(bool isLandscape, int portraitValue, int landscapeValue, int spacing) {
    int n = isLandscape ? landscapeValue : portraitValue;
    // The sizes set earlier stay in force.
    if (n <= 0) return;
    int width = GameRootWidth(isLandscape);
    int cw = CardWidthFor(width, borderOffset, n, spacing);
    // Cards keep the proportions 96 to 144: a width of 97 gives a scale of about 1.0104 and a
    // height of 145.5.
    float scale = static_cast<float>(cw) / 96.0f;
    // These are static members, so they apply to every card in the program, not just to this
    // table's.
    Card::width = static_cast<float>(cw);
    Card::scale = scale;
    Card::height = scale * 144.0f;
    // Sizes in their shortest exact form ("97", "145.5"), not padded to six decimals.
    GameLog::DebugLazy([&] { return fmt::format("width : {}", width); });
    GameLog::DebugLazy([&] { return fmt::format("Card.width : {}", Card::width); });
    GameLog::DebugLazy([&] { return fmt::format("scale : {}", scale); });
    GameLog::DebugLazy([&] { return fmt::format("height : {}", Card::height); });
    if (views == nullptr) return;
    for (const auto& card : cards)
        if (CardView* view = card ? views->GetCardView(card->Id) : nullptr) view->SetScale(scale);
    for (const auto& stack : stacks)
        if (StackView* view = stack ? views->GetStackView(stack->Id) : nullptr) view->SetScale(scale);
    // Spacing is set in a pass of its own, after all card and pile views have their new scale.
    for (const auto& stack : stacks)
        if (StackView* view = stack ? views->GetStackView(stack->Id) : nullptr) view->SetSpacing();
}

// Reads Card::width, so SetUpCardWidth must have run for the same orientation.
int Game::SetUpHorizontalSpacing(bool isLandscape, int numberOfCards, int divider) const {
    return HorizontalSpacingFor(GameRootWidth(isLandscape), borderOffset, Card::width, numberOfCards,
                                divider);
}

// A row of n cards has n + 1 gaps, counting both ends. With a width of 720, no border, 7 cards and
// spacing 5, (720 - 40) / 7 gives 97; the remainder is dropped.
int Game::CardWidthFor(int rootWidth, const BorderOffset& border, int numberOfCards, int spacing) {
    if (numberOfCards <= 0) return 0;
    return (rootWidth - border.left - spacing * (numberOfCards + 1) - border.right) / numberOfCards;
}

// Shares out the free width but gives at most a fifth of a card. For 7 cards of width 97, no
// border and divider 8, a width of 720 leaves 41 and gives 5; a width of 1280 leaves 601, and 75
// is cut to 19. Cards wider than the room can make the result negative. A divider of 0 or less
// counts as no share.
int Game::HorizontalSpacingFor(int rootWidth, const BorderOffset& border, float cardWidth, int numberOfCards,
                               int divider) {
    const int free = static_cast<int>(static_cast<float>(rootWidth - border.left - border.right) -
                                      cardWidth * static_cast<float>(numberOfCards));
    return std::min(divider > 0 ? free / divider : 0, static_cast<int>(cardWidth / 5));
}

// --- snapshot and restore ---

std::vector<int> Game::GetRandomCardIds() const {
    std::vector<int> ids;
    ids.reserve(randomCards.size());
    for (const Card* card : randomCards) ids.push_back(card->Id);
    return ids;
}

// One entry per card slot in id order, 1 for face up; a null slot counts as 0. Load reads the same
// form.
std::vector<int> Game::GetCardsState() const {
    std::vector<int> state;
    state.reserve(cards.size());
    for (const auto& card : cards) state.push_back(card && card->IsUp ? 1 : 0);
    return state;
}

// A null slot still gives an empty list, so that the position in the result remains the pile's
// index, on which Load relies.
std::vector<std::vector<int>> Game::GetAllStackCardIds() const {
    std::vector<std::vector<int>> ids;
    ids.reserve(stacks.size());
    for (const auto& stack : stacks) ids.push_back(stack ? stack->GetCardIds() : std::vector<int>{});
    return ids;
}

namespace {

// The whole text must be a number: "95" gives 95, while "", "95s" and a number too large for int
// give 0.
int ParseTime(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() ? value : 0;
}

}  // namespace

bool Game::Load(const GameLoadData& data) {
    // Stored data is outside input: it must place every card exactly once and name a full deal.
    const size_t cardCount = cards.size();
    // All piles are joined into one list, so a card that is missing, or present in two piles,
    // shows up in a single test.
    std::vector<int> placed;
    for (const auto& pile : data.stacks) placed.insert(placed.end(), pile.begin(), pile.end());
    // Fewer saved piles than the table has are allowed, and the others stay empty. Nothing has
    // been changed up to here, so a refusal keeps the current table. The later steps use the ids
    // without a null check because of this test.
    const bool valid = data.stacks.size() <= stacks.size() &&
                       TRTools::IsFullDeck(placed, GetNumberOfCards()) &&
                       TRTools::IsFullDeck(data.randomCards, GetNumberOfCards());
    if (!valid) {
        GameLog::Warning("Load: the saved table does not hold every card exactly once; refused");
        return false;
    }

    // 1.-2. Score record and deal order.
    gameData->SetScore(data.score);
    gameData->SetStep(data.step);
    gameData->SetIsWin(data.isWin);
    gameData->SetTime(ParseTime(data.time));
    randomCards.clear();
    for (int id : data.randomCards) randomCards.push_back(GetCard(id));

    // 3. Faces, shown at once.
    for (size_t i = 0; i < cardCount; ++i) {
        // A short list leaves the remaining cards face down, and any value other than 1 also means
        // face down.
        bool up = i < data.cardState.size() && data.cardState[i] == 1;
        SetCardFace(*cards[i], up);
    }

    // 4. Piles, placed without animation.
    for (const auto& stack : stacks)
        if (stack) stack->RemoveAllCard();
    // Input state from before the load is cleared before the cards get their new places.
    movingCards.Reset(true);
    onTap.reset();
    for (size_t s = 0; s < data.stacks.size(); ++s) {
        Stack& stack = *stacks[s];
        StackView* stackView = GetStackItem(stack.Id);
        for (int id : data.stacks[s]) {
            Card& card = *GetCard(id);
            stack.AddCard(card);
            if (CardView* cardView = GetCardItem(id); cardView != nullptr && stackView != nullptr)
                stackView->AddCardItem(*cardView);
        }
    }

    // 5. The newest waste pile is drawn over the older ones.
    if (hasDiscardStacks)
        for (auto it = discardStackIds.rbegin(); it != discardStackIds.rend(); ++it)
            if (StackView* view = GetStackItem(*it)) view->SetCardItemsToLast();

    // 6. The undo history.
    if (data.records && !data.records->empty()) {
        recordList.Reset();
        // Saved records hold ids; these lookups turn them back into pointers to this table's cards
        // and piles.
        auto cardById = [this](int id) { return GetCard(id); };
        auto stackById = [this](int id) { return GetStack(id); };
        for (const RecordSaveData& saved : *data.records) recordList.Add(Record(saved, cardById, stackById));
    }

    // 7. Show the cards.
    if (views != nullptr)
        for (const auto& card : cards)
            if (CardView* view = views->GetCardView(card->Id)) view->SetVisible(true);

    // 8. Re-test as after a move.
    TestAfterMove();
    // Unlike after a move, auto-complete is reported for a won table too. The win is booked before
    // GameLoaded, so its listeners see the updated score.
    bool win = WinTest();
    if (!isAutoPlay) events->CanAutoComplete(AutoCompleteStartTest());
    BookWin(win);
    events->GameLoaded(win);
    return true;
}

// --- undo ---

void Game::HandleUndoCardFlip(const std::vector<Card*>& flipCards) {
    // Each face is toggled, so a card listed twice would end as it began.
    for (Card* card : flipCards) SetCardFace(*card, !card->IsUp);
}

// Cards without an origin pile are skipped in both lists at once, which keeps card i paired with
// pile i. If none remain, MoveToStack returns without doing anything.
void Game::HandleUndoCardMove(const std::vector<Card*>& cardList, const std::vector<Stack*>& originsStacks,
                              const std::vector<int>& /*moveOrders*/) {
    std::vector<Card*> movable;
    std::vector<Stack*> origins;
    for (size_t i = 0; i < cardList.size() && i < originsStacks.size(); ++i) {
        if (originsStacks[i] == nullptr) continue;
        movable.push_back(cardList[i]);
        origins.push_back(originsStacks[i]);
    }
    // The empty callback means that no after-move tests run from here when the cards arrive.
    MoveToStack(movable, origins, Option::UNDO, undoMoveTime, [] {});
}

// --- input entries ---

void Game::OnPointerDown(const engine::PointerEvent& event) {
    // Listeners hear of the press before the table acts on it; the other input entries go straight
    // to their handlers.
    events->BeforePointerDown(event);
    DoPointerDown(event);
}

void Game::OnPointerUp(const engine::PointerEvent& event) {
    DoPointerUp(event);
}

void Game::OnBeginDrag(const engine::PointerEvent& event) {
    DoBeginDrag(event);
}

void Game::OnDrag(const engine::PointerEvent& event) {
    DoDrag(event);
}

void Game::OnEndDrag(const engine::PointerEvent& event) {
    DoEndDrag(event);
}

}  // namespace brimlow
