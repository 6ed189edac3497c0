// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/TableViews.h"

namespace engine {
class Object;
}

namespace brimlow {

class CardItem;
class Game;
class StackItem;

// The table's views as the rules see them: it makes the card and pile views in the table's
// "cards" and "stacks" containers, files them in ShareData, runs the game's tasks and passes
// the table's pointer events to the game. It sits on the table's root object.
class TableView : public engine::Component, public TableViews {
public:
    // Finds or creates the two containers below the table root (stretched over it).
    TableView();
    ~TableView() override;

    // The table root: the object "GameRoot" (tagged so) stretched over `parent`, with the views
    // of `game` (borrowed), which is given them as its views.
    static TableView& Create(engine::Object& parent, Game& game);

    // The game whose pointer entries receive the table's events (borrowed; may be null).
    void SetGame(Game* game) { input = game; }

    // Foundation effects belong to the presentation; these hooks let it show them.
    std::function<void(int stackId, int suit)> onShowCollectParticle;
    std::function<void()> onHideCollectParticles;

    engine::Object& CardsContainer() const { return *cardsTrans; }
    engine::Object& StacksContainer() const { return *stacksTrans; }
    const std::vector<CardItem*>& GetCardItems() const { return cardItems; }
    const std::vector<StackItem*>& GetStackItems() const { return stackItems; }

    // TableViews
    void SetCardStyle(int frontStyle, std::string_view cardBack) override;
    CardView& CreateCardView(Card& card) override;
    StackView& CreateStackView(Stack& stack) override;
    CardView* GetCardView(int cardId) const override;
    StackView* GetStackView(int stackId) const override;
    CardView* FindCardView(const engine::Object* target) const override;
    void StartTask(engine::Task task) override;
    int GetGameRootWidth(bool isLandscape) const override;
    float GetScaleRadio() const override;
    void ShowCollectParticle(int stackId, int suit) override;
    void HideCollectParticles() override;

    // Pointer events of the table area go to the game.
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;
    void OnDestroy() override;

private:
    Game* input = nullptr;
    // Given to the card views made from now on.
    int cardFrontStyle = 1;
    std::string cardBack;
    engine::Object* stacksTrans = nullptr;
    engine::Object* cardsTrans = nullptr;
    std::vector<CardItem*> cardItems;
    std::vector<StackItem*> stackItems;
};

}  // namespace brimlow
