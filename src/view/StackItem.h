// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/TableViews.h"

namespace engine {
class Object;
}

namespace brimlow {

class CardItem;
class Stack;

// The view of one pile: shows the outline of its role and places its cards' views, fanning
// them downwards for tableau piles. Its anchored position is the position of the bottom card.
class StackItem : public engine::Component, public StackView {
public:
    static constexpr float FACE_DOWN_SPACING = 20;
    // Face-up step as a share of the card height (40 of 119).
    static constexpr float SPACING_RATIO = 0.33613446f;

    // An instance of "Prefabs/StackItem" (or a stand-in with the four outline children) under parent.
    static StackItem& Create(Stack& stack, engine::Object& parent);

    StackItem() = default;

    int GetId() const;
    void SetStack(Stack& s) { stack = &s; }
    bool IsEmpty() const;
    std::vector<CardItem*> GetCardItems() const;
    void AddCardItemAnim(CardView& item, float duration, std::function<void()> callback) {
        AddCardItemAnim(item, spacingDir, duration, std::move(callback));
    }
    void SetCardItemsToFirst();
    static void SetCardItemsToLast(const std::vector<CardItem*>& items);
    static void SetCardItemsToFirst(const std::vector<CardItem*>& items);

    // StackView
    Stack& GetStack() const override { return *stack; }
    void SetStyle(StackStyle style) override;
    StackStyle GetStyle() const override { return style; }
    void SetSpacingDirection(SpacingDirection direction) override { spacingDir = direction; }
    SpacingDirection GetSpacingDirection() const override { return spacingDir; }
    void SetVisible(bool visible) override;
    engine::Vec2 GetPosition() const override;
    void SetPosition(engine::Vec2 position) override;
    void SetScale(float scale) override;
    void SetSpacing() override;
    float GetSpacing() const override { return spacing; }
    engine::Vec2 GetCardPosition(const Card& card, SpacingDirection direction) const override;
    engine::Vec2 GetHintCardPosition() const override;
    void AddCardItem(CardView& item) override;
    void AddCardItemAnim(CardView& item, SpacingDirection direction, float duration,
                         std::function<void()> callback) override;
    void SetCardItemsToLast() override;
    void LayoutCards() override;
    engine::Rect ScreenRect() const override;

    float faceDwonSpacing = FACE_DOWN_SPACING;

private:
    Stack* stack = nullptr;
    SpacingDirection spacingDir = SpacingDirection::None;
    StackStyle style = StackStyle::None;
    float spacing = 60;
};

}  // namespace brimlow
