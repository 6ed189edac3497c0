// SPDX-License-Identifier: MIT
#pragma once

// Game: the base of a solitaire game on the table.
//   set-up and games   Init, NewGame, StartGame, ReplayGame, the id lists, lookups
//   moves              MoveToStack (the central move), MoveCardFinished, MainStackTouch
//   snapshot / load    GetRandomCardIds, GetCardsState, GetAllStackCardIds, Load
//   input entries      OnPointerDown ... OnEndDrag (forwarded by the table's input component)
//   rule slots         the virtual operations a concrete game fills (Klondike)
//
// The model changes at once; views (when attached) follow with animations, and only the
// completion of the last animation continues the game logic. Without views every move
// completes within the call.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "game/Card.h"
#include "game/CardAndStack.h"
#include "game/GameEvents.h"
#include "game/GameLoadData.h"
#include "game/GameScore.h"
#include "game/MovingCards.h"
#include "game/RecordList.h"
#include "game/Stack.h"
#include "game/TableViews.h"

namespace engine {
struct PointerEvent;
}

namespace brimlow {

enum class Option { MOVE = 0, UNDO = 1, NO_RECORD = 2, REVERSED_RECORD = 3, MAGIC = 4 };

// Margins of the table area used by the layout.
struct BorderOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class Game {
public:
    enum class PlayMode { SAME_COLOR = 0, ALTERNATING_COLOR = 1, DOESNT_MATTER = 2, SAME_FAMILY = 3 };
    enum class PlayMode3 { ASCENDING = 0, DESCENDING = 1 };
    using Callback = std::function<void()>;

    Game();
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Views are borrowed; attach them before Init. Null means a table without views. The views
    // run the game's tasks and hold its move completions, so they must go before the game does.
    void SetViews(TableViews* tableViews) { views = tableViews; }
    TableViews* GetViews() const { return views; }

    // --- set-up and games ---
    // Creates the history and the score record, then OnInit, InitCards, InitStacks.
    void Init();
    // Deals the given order (card ids; the deal takes cards from the end).
    void NewGame(std::span<Card* const> randomCards);
    bool NewGame(std::span<const int> randomCardIds);
    void StartGame();
    void ReplayGame() { StartGame(); }

    void SetNumberOfDecks(int n);
    void SetNumberOfStacks(int n);
    void SetMainStackIds(std::vector<int> ids);
    void SetFoundationStackIds(std::vector<int> ids);
    void SetDiscardStackIds(std::vector<int> ids);
    void SetTableauStackIds(std::vector<int> ids) { tableauStackIds = std::move(ids); }
    bool HasMainStacks() const { return hasMainStacks; }
    bool HasFoundationStacks() const { return hasFoundationStacks; }
    bool HasDiscardStacks() const { return hasDiscardStacks; }
    const std::vector<int>& GetMainStackIds() const { return mainStackIds; }
    const std::vector<int>& GetFoundationStackIds() const { return foundationStackIds; }
    const std::vector<int>& GetDiscardStackIds() const { return discardStackIds; }
    const std::vector<int>& GetTableauStackIds() const { return tableauStackIds; }

    Stack* GetStack(int id) const;
    Card* GetCard(int id) const;
    CardView* GetCardItem(int id) const;
    StackView* GetStackItem(int id) const;
    int GetNumberOfCards() const { return static_cast<int>(cards.size()); }
    int GetNumberOfStacks() const { return static_cast<int>(stacks.size()); }
    const std::vector<Card*>& GetRandomCards() const { return randomCards; }
    // The cards by id.
    std::vector<Card*> GetCards() const;

    // Changes with every deal and replay: a completion of an earlier deal's move compares it
    // and then does nothing.
    unsigned GetTableGeneration() const { return tableGeneration; }
    bool IsAutoPlay() const { return isAutoPlay; }
    void SetAutoPlay(bool autoPlay) { isAutoPlay = autoPlay; }
    bool IsLeftHand() const { return events->IsLeftHand(); }
    const BorderOffset& GetBorderOffset() const { return borderOffset; }
    void SetBorderOffset(BorderOffset offset) { borderOffset = offset; }
    engine::Vec2 GetDealPosition() const { return dealPosition; }
    void SetDealPosition(engine::Vec2 position) { dealPosition = position; }
    GameScore& GetGameScore() { return *gameData; }
    const GameScore& GetGameScore() const { return *gameData; }
    RecordList& GetRecordList() { return recordList; }
    const RecordList& GetRecordList() const { return recordList; }
    MovingCards& GetMovingCards() { return movingCards; }
    const std::optional<CardAndStack>& GetOnTap() const { return onTap; }
    void ResetRecord() { recordList.Reset(); }
    // Foundation effects: shows the effect of a foundation with the suit of its top card.
    void ShowCollectParticle(int stackId) const;
    void HideCollectParticles() const;

    // --- moves ---
    void MoveToStack(Card& card, Stack& stack, Option option, float duration, Callback completeCb = {});
    void MoveToStack(std::span<Card* const> cardList, Stack& stack, Option option, float duration,
                     Callback completeCb = {});
    // The central move: stackList[i] is the destination of cardList[i].
    void MoveToStack(std::span<Card* const> cardList, std::span<Stack* const> stackList, Option option,
                     float duration, Callback completeCb = {});
    // What follows every completed player move: refill, win test, auto-complete offer, events.
    void MoveCardFinished();
    // 0 nothing happened, 1 cards dealt to the waste, 2 the waste turned back into the stock.
    int MainStackTouch();
    bool TestIfMainStackTouched(engine::Vec2 screenPoint) const;
    // Inline below: the hint search calls it many times per position.
    bool CanCardBePlaced(const Stack& stack, const Card& card, PlayMode mode, PlayMode3 direction,
                         bool wrap = false) const;
    bool AddCardToMovementTest(const Card& card) { return AddCardToMovementGameTest(card); }
    std::optional<CardAndStack> DoubleTap(Card& card);
    std::optional<CardAndStack> HintTest();
    // The card view a press picked: a face-down card stands for its pile's lowest face-up card.
    CardView* OnTapCardItem(const engine::PointerEvent& event) const;
    CardView* GetTapCardOnStack(CardView& item) const;

    // --- snapshot and restore ---
    std::vector<int> GetRandomCardIds() const;
    std::vector<int> GetCardsState() const;
    std::vector<std::vector<int>> GetAllStackCardIds() const;
    // Restores a saved game onto an initialised, empty table. Refuses (false, table untouched)
    // a snapshot that does not place every card exactly once.
    bool Load(const GameLoadData& data);

    // --- input entries ---
    void OnPointerDown(const engine::PointerEvent& event);
    void OnPointerUp(const engine::PointerEvent& event);
    void OnBeginDrag(const engine::PointerEvent& event);
    void OnDrag(const engine::PointerEvent& event);
    void OnEndDrag(const engine::PointerEvent& event);

    // --- rule slots ---
    virtual bool Undo() { return recordList.Undo(); }
    // How long the cards of an undo slide back; a long rewind plays its undos quicker.
    static constexpr float UNDO_MOVE_TIME = 0.3f;
    void SetUndoMoveTime(float seconds) { undoMoveTime = seconds; }
    virtual bool WinTest() { return false; }
    virtual void LayoutStacks(bool /*isLandscape*/) {}
    virtual bool AddCardToMovementGameTest(const Card& /*card*/) { return false; }
    virtual Stack* DoubleTapTest(Card& /*card*/) { return nullptr; }
    virtual std::optional<CardAndStack> HintTest(std::vector<Card*>& /*visited*/) { return std::nullopt; }
    virtual bool CardTest(const Stack& /*stack*/, const Card& /*card*/) const { return false; }
    void SetUpCardWidth(bool isLandscape, int portraitValue, int landscapeValue, int spacing);
    // The gap between tableau piles for numberOfCards cards of the current Card::width.
    int SetUpHorizontalSpacing(bool isLandscape, int numberOfCards, int divider) const;
    // The pure forms of the two above, in integer layout units: n cards with n + 1 gaps across
    // the table; the free width shared by divider, never more than a fifth of the card width.
    static int CardWidthFor(int rootWidth, const BorderOffset& border, int numberOfCards, int spacing);
    static int HorizontalSpacingFor(int rootWidth, const BorderOffset& border, float cardWidth,
                                    int numberOfCards, int divider);
    virtual void TestAfterMove() {}
    virtual bool AutoCompleteStartTest() { return false; }
    virtual std::optional<CardAndStack> AutoCompletePhaseTwo() { return std::nullopt; }
    virtual int AddPointsToScore(std::span<Card* const> /*cards*/, std::span<const int> /*originIDs*/,
                                 std::span<const int> /*destinationIDs*/, bool /*isUndoMovement*/) {
        return 0;
    }
    virtual int UndoCostScore() { return 5; }
    virtual bool CheckFilpTopCard(const Stack* /*stack*/) const { return false; }
    virtual int OnMainStackTouch() { return -1; }
    virtual void HandleUndoCardFlip(const std::vector<Card*>& flipCards);
    virtual void HandleUndoCardMove(const std::vector<Card*>& cardList,
                                    const std::vector<Stack*>& originsStacks,
                                    const std::vector<int>& moveOrders);

    // --- events ---
    // Borrowed; null restores the base (nothing listens, right-handed).
    void SetEvents(GameEvents* gameEvents);
    GameEvents& Events() const { return *events; }
    void PlaySound(std::string_view sound) const { events->PlaySound(sound); }
    void PostMessage(std::string_view message) const { events->PostMessage(message); }
    bool IsFoundationId(int id) const;
    // Width of the table area in layout units: from the views, else the 720 x 1280 design size.
    int GameRootWidth(bool isLandscape) const;

protected:
    virtual void OnInit() {}
    virtual void InitCards() {}
    virtual void InitStacks() {}
    virtual void DealCards() {}
    virtual void DoPointerDown(const engine::PointerEvent& /*event*/) {}
    virtual void DoPointerUp(const engine::PointerEvent& /*event*/) {}
    virtual void DoBeginDrag(const engine::PointerEvent& /*event*/) {}
    virtual void DoDrag(const engine::PointerEvent& /*event*/) {}
    virtual void DoEndDrag(const engine::PointerEvent& /*event*/) {}

    // Stores the win and the end bonus after a move or a restore.
    void BookWin(bool win);
    // Turns a card at once, through its view when there is one (the view sets the model).
    void SetCardFace(Card& card, bool isUp) const;

    TableViews* views = nullptr;
    GameEvents* events;
    std::vector<Card*> randomCards;
    std::vector<std::unique_ptr<Card>> cards;
    std::vector<std::unique_ptr<Stack>> stacks;
    bool hasFoundationStacks = false;
    bool hasMainStacks = false;
    bool hasDiscardStacks = false;
    std::vector<int> mainStackIds{-1};
    std::vector<int> discardStackIds{-1};
    std::vector<int> foundationStackIds{-1};
    std::vector<int> tableauStackIds{-1};
    BorderOffset borderOffset;
    std::unique_ptr<GameScore> gameData;
    engine::Vec2 dealPosition{0, 0};
    bool isAutoPlay = false;
    unsigned tableGeneration = 0;
    MovingCards movingCards;
    std::optional<CardAndStack> onTap;
    RecordList recordList;
    float undoMoveTime = UNDO_MOVE_TIME;
};

inline bool Game::CanCardBePlaced(const Stack& stack, const Card& card, PlayMode mode, PlayMode3 direction,
                                  bool wrap) const {
    const Card* top = stack.GetTopCard();
    if (top == nullptr) return true;
    switch (mode) {
        case PlayMode::SAME_COLOR:
            if (!top->SameColor(card)) return false;
            break;
        case PlayMode::ALTERNATING_COLOR:
            if (top->SameColor(card)) return false;
            break;
        case PlayMode::SAME_FAMILY:
            if (!top->SameFamily(card)) return false;
            break;
        case PlayMode::DOESNT_MATTER:
            break;
    }
    bool rank =
        direction == PlayMode3::DESCENDING ? top->Value == card.Value + 1 : card.Value == top->Value + 1;
    if (rank) return true;
    if (!wrap) return false;
    return direction == PlayMode3::DESCENDING ? (card.Value == 13 && top->Value == 1)
                                              : (card.Value == 1 && top->Value == 13);
}

}  // namespace brimlow
