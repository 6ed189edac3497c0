// SPDX-License-Identifier: MIT
#pragma once

// Klondike: the rules of the game on the Game base. Split by concern:
//   Klondike.cpp        set-up, deal and its animation, placement and pick-up tests, stock touch,
//                       waste refill, taps, win and auto-complete tests, points, undo
//   KlondikeHints.cpp   the hint search (seven rules) and its helpers
//   KlondikeInput.cpp   pointer handlers, drop target, shaking, model-level player actions
//   KlondikeLayout.cpp  the table layout in portrait (right- and left-handed) and landscape
//
// Pile ids: 0-6 tableau, 7-10 foundations, 11 newest waste (playable), 12, 13 oldest waste, 14 stock.

#include <array>
#include <optional>
#include <string_view>

#include "game/Game.h"
#include "solver/DrawMode.h"

namespace engine {
class Task;
}

namespace brimlow {

// Where one pile view goes, in table units (x right from the left edge, y up from the top edge).
struct PilePlacement {
    engine::Vec2 position{0, 0};
    StackStyle style = StackStyle::None;
};

// The whole computed arrangement of the table.
struct KlondikeLayout {
    float cardWidth = 0;
    float cardHeight = 0;
    float cardScale = 0;
    int gap = 0;     // between tableau piles
    int margin = 0;  // left of the tableau row
    std::array<PilePlacement, 15> piles{};
    engine::Vec2 dealPosition{0, 0};
};

class Klondike : public Game {
public:
    static constexpr DrawMode DIFFICULTY_1 = DrawMode::One;
    static constexpr DrawMode DIFFICULTY_3 = DrawMode::Three;
    static constexpr std::string_view Tag = "Klondike";

    static constexpr int TABLEAU_FIRST = 0;
    static constexpr int TABLEAU_LAST = 6;
    static constexpr int FOUNDATION_FIRST = 7;
    static constexpr int FOUNDATION_LAST = 10;
    static constexpr int WASTE_NEWEST = 11;
    static constexpr int WASTE_MIDDLE = 12;
    static constexpr int WASTE_OLDEST = 13;
    static constexpr int STOCK = 14;

    static bool IsTableau(int id) { return id >= TABLEAU_FIRST && id <= TABLEAU_LAST; }
    static bool IsFoundation(int id) { return id >= FOUNDATION_FIRST && id <= FOUNDATION_LAST; }
    static bool IsWaste(int id) { return id >= WASTE_NEWEST && id <= WASTE_OLDEST; }

    Klondike() = default;

    void SetDrawMode(DrawMode mode) { drawMode = mode; }
    DrawMode GetDrawMode() const { return drawMode; }
    bool IsDraw3() const { return drawMode == DrawMode::Three; }

    // --- placement, pick-up, flips ---
    // The full placement test: face-up card, face-up destination top, then CardTest.
    bool Test(const Stack& destination, const Card& card) const {
        if (!card.IsUp) return false;
        if (const Card* top = destination.GetTopCard(); top != nullptr && !top->IsUp) return false;
        return CardTest(destination, card);
    }
    bool Test(const StackView& destinationItem, const CardView& cardItem) const;
    // Final and inline: the hint search calls it many times per position.
    bool CardTest(const Stack& stack, const Card& card) const final {
        if (IsTableau(stack.Id)) {
            if (stack.IsEmpty()) return card.Value == 13;
            return CanCardBePlaced(stack, card, PlayMode::ALTERNATING_COLOR, PlayMode3::DESCENDING);
        }
        if (IsFoundation(stack.Id)) {
            if (!movingCards.HasSingleCard()) return false;
            if (stack.IsEmpty()) return card.Value == 1;
            return CanCardBePlaced(stack, card, PlayMode::SAME_FAMILY, PlayMode3::ASCENDING);
        }
        return false;
    }
    bool AddCardToMovementGameTest(const Card& card) override;
    bool CheckFilpTopCard(const Stack* stack) const override;

    // --- stock and waste ---
    int OnMainStackTouch() override;
    void TestAfterMove() override;
    // The top card of pile 11, else 12, else 13; none when the waste is empty.
    Card* GetPlayableWasteCard() const;

    // --- taps, win, auto-complete ---
    Stack* DoubleTapTest(Card& card) override;
    bool OnTapCalculation(engine::Vec2 point);
    bool WinTest() override;
    bool AutoCompleteStartTest() override;
    std::optional<CardAndStack> AutoCompletePhaseTwo() override;
    // Some card view is moving, turning or being dragged.
    bool IsCardMoving() const;
    // Some card view is moving or turning by itself: held cards (dragged, or lifted by the
    // keyboard) wait for the player and do not count.
    bool IsCardAnimating() const;

    // --- points and undo ---
    int AddPointsToScore(std::span<Card* const> cards, std::span<const int> originIDs,
                         std::span<const int> destinationIDs, bool isUndoMovement) override;
    bool Undo() override;
    void HandleUndoCardFlip(const std::vector<Card*>& flipCards) override;

    // --- hints ---
    using Game::HintTest;
    std::optional<CardAndStack> HintTest(std::vector<Card*>& visited) override;
    Stack* MainStackHint() const;
    const Card* FindTestCardInFoundation(const Card& card) const;
    int MoveFoundationTopCardToTableau(const Card& card) const;

    // --- input ---
    // The first accepting pile 0..10 (not the card's own) whose rectangle the card overlaps.
    StackView* GetIntersectingStack(CardView* cardItem) const;
    void ShakeCards(Card& card);
    void ResetOnTap();

    // Player actions at model level, exactly as the pointer handlers do them; the solver, tests
    // and the command-line driver use these instead of screen positions. A card is reachable as
    // a finger reaches it: any card of a tableau pile (a face-down one stands for the pile's
    // lowest face-up card), elsewhere only the top card. A won table takes none of them.
    // A press on the stock: the touch, its sound and step, then the waste refill. Returns the touch result.
    int PressStock();
    // A drag of the card (and the cards above it) dropped on the pile; false (nothing changes)
    // when the card may not be picked up or the pile refuses it.
    bool DropCard(Card& card, Stack& destination);
    // A tap on the card: moves it where it fits best, or shakes it and answers false.
    bool TapCard(Card& card);
    // Keyboard play, a pick-up held between key presses. LiftCard picks up the card and the
    // cards above it as a press does and holds them lifted (false: it may not be picked up).
    // DropLifted lets them go on the pile by the rules of a drag: true when they move there;
    // refused, they slide back and shake (back on their own pile they only slide back).
    // CancelLift puts them back; so does any pointer press on the table.
    bool LiftCard(Card& card);
    bool DropLifted(Stack& destination);
    void CancelLift();
    bool IsLifted() const { return movingCards.IsLifted(); }
    // The table takes a player's action now: not playing by itself, not won, nothing held or
    // sliding back.
    bool TakesInput() const { return !isAutoPlay && !gameData->IsWin() && !movingCards.IsMoving() && !onTap; }

    // --- layout ---
    void LayoutStacks(bool isLandscape) override;
    // The arrangement for a table area of root width W; pure, for tests and tools.
    static KlondikeLayout ComputeLayout(int rootWidth, BorderOffset border, bool isLandscape,
                                        bool isLeftHand);

protected:
    void OnInit() override;
    void InitCards() override;
    void InitStacks() override;
    void DealCards() override;
    void DoPointerDown(const engine::PointerEvent& event) override;
    void DoPointerUp(const engine::PointerEvent& event) override;
    void DoDrag(const engine::PointerEvent& event) override;

private:
    Stack& Pile(int id) const { return *stacks[static_cast<size_t>(id)]; }
    // Picks up the card and the run above it (pointer-down part); false when it may not be picked up.
    bool PickUp(Card& card);
    // The picked-up cards may be let go on the pile: the rules of a drop after a drag.
    bool AcceptsDrop(const Stack& destination) const;
    void BringWasteToFront() const;
    void MoveNoRecord(Card& card, Stack& destination);
    engine::Task DealAnimation(unsigned generation);
    engine::Task DealSound(unsigned generation);

    DrawMode drawMode = DrawMode::One;
};

}  // namespace brimlow
