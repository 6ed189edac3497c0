// SPDX-License-Identifier: MIT
#pragma once

// The narrow face through which the rules reach the card and pile views. The model runs
// without any views at all (solvers, tests, the command-line driver): a Game with no
// TableViews changes the model and completes every move at once.

#include <functional>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Object;
class Task;
struct PointerEvent;
}  // namespace engine

namespace brimlow {

class Card;
class Stack;

enum class CardState { Idle = 0, Shake = 1, Moving = 2, Flip = 3, Drag = 4 };
enum class SpacingDirection { None = 0, Up = 1, Left = 2, Right = 3, Down = 4 };
enum class StackStyle { None = 0, Main = 1, Foudation = 2, Tableau = 3, Discard = 4 };

// One card's view. Positions are anchored positions on the table in table units.
class CardView {
public:
    virtual ~CardView() = default;
    virtual Card& GetCard() const = 0;
    virtual CardState GetState() const = 0;
    virtual void SetState(CardState state) = 0;
    // Idle or shaking: free to be picked up.
    virtual bool IsIdle() const = 0;
    // Shows the face at once and sets the model card's face flag.
    virtual void SetIsUp(bool isUp) = 0;
    // Flip clips; ignored unless idle. The model flag changes when the clip ends.
    virtual void SetFlipUpAnim() = 0;
    virtual void SetFlipDownAnim() = 0;
    // Shake clip; ignored unless idle.
    virtual void Shake() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual engine::Vec2 GetPosition() const = 0;
    virtual void SetPosition(engine::Vec2 position) = 0;
    virtual void SetScale(float scale) = 0;
    // Draw order: the view goes on top of every other card view.
    virtual void SetAsLastSibling() = 0;
    virtual void SaveOriginalPos() = 0;
    virtual void ReturnToOriginalPos(std::function<void()> callback) = 0;
    virtual void MoveTo(engine::Vec2 position, float duration, std::function<void()> callback) = 0;
    // The view's rectangle in screen pixels (y down).
    virtual engine::Rect ScreenRect() const = 0;
};

// One pile's view. Its position is the position of the pile's bottom card.
class StackView {
public:
    virtual ~StackView() = default;
    virtual Stack& GetStack() const = 0;
    virtual void SetStyle(StackStyle style) = 0;
    virtual StackStyle GetStyle() const = 0;
    virtual void SetSpacingDirection(SpacingDirection direction) = 0;
    virtual SpacingDirection GetSpacingDirection() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual engine::Vec2 GetPosition() const = 0;
    virtual void SetPosition(engine::Vec2 position) = 0;
    virtual void SetScale(float scale) = 0;
    // Recomputes the face-up card step from the current card height.
    virtual void SetSpacing() = 0;
    virtual float GetSpacing() const = 0;
    virtual engine::Vec2 GetCardPosition(const Card& card, SpacingDirection direction) const = 0;
    virtual engine::Vec2 GetHintCardPosition() const = 0;
    // Places the card's view on this pile at once.
    virtual void AddCardItem(CardView& item) = 0;
    // Animates the card's view into its place on this pile.
    virtual void AddCardItemAnim(CardView& item, SpacingDirection direction, float duration,
                                 std::function<void()> callback) = 0;
    // Brings the pile's card views to the front, bottom card first.
    virtual void SetCardItemsToLast() = 0;
    // Re-places every card view of the pile at once.
    virtual void LayoutCards() = 0;
    virtual engine::Rect ScreenRect() const = 0;
};

// The table's views as a whole: creation, lookup by id, and the services the rules need from
// the scene (tasks on virtual time, the root width, the pointer scale, foundation effects).
class TableViews {
public:
    virtual ~TableViews() = default;
    // Front style and back picture that card views made from now on show (settings of a higher
    // layer); the base keeps none.
    virtual void SetCardStyle(int /*frontStyle*/, std::string_view /*cardBack*/) {}
    virtual CardView& CreateCardView(Card& card) = 0;
    virtual StackView& CreateStackView(Stack& stack) = 0;
    virtual CardView* GetCardView(int cardId) const = 0;
    virtual StackView* GetStackView(int stackId) const = 0;
    // The card view that is, or contains, the object under the pointer.
    virtual CardView* FindCardView(const engine::Object* target) const = 0;
    // Runs a resumable task owned by the table (stopped with it).
    virtual void StartTask(engine::Task task) = 0;
    // Width of the table area in layout units (the reference width in portrait).
    virtual int GetGameRootWidth(bool isLandscape) const = 0;
    // Table units per screen pixel, for dragging.
    virtual float GetScaleRadio() const = 0;
    virtual void ShowCollectParticle(int stackId, int suit) = 0;
    virtual void HideCollectParticles() = 0;
};

}  // namespace brimlow
