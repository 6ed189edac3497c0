// SPDX-License-Identifier: MIT
#include "view/TableView.h"

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "game/Card.h"
#include "game/Game.h"
#include "game/Stack.h"
#include "view/CardItem.h"
#include "view/ShareData.h"
#include "view/StackItem.h"

namespace brimlow {

namespace {

// Connects the game's rules to the objects on screen: it creates the card and pile views, keeps
// them in lists indexed by id and forwards pointer events to the game. Create builds the root and
// links game and table both ways; the constructor then has its two containers ready before a view
// is made. Each new view is also published to ShareData, where the pile views find their cards.
engine::Object& Container(engine::Object& root, const char* name) {
    engine::Object* found = root.Find(name);
    if (found == nullptr) {
        found = &root.Scene().CreateObject(name, &root);
        found->Transform().Stretch();
    }
    return *found;
}

}  // namespace

TableView& TableView::Create(engine::Object& parent, Game& game) {
    engine::Object& root = parent.Scene().CreateObject("GameRoot", &parent);
    root.Transform().Stretch();
    root.tag = "GameRoot";
    TableView& views = root.AddComponent<TableView>();
    views.SetGame(&game);
    game.SetViews(&views);
    return views;
}

TableView::TableView() {
    // Piles first, so cards are drawn over every pile outline.
    stacksTrans = &Container(Obj(), "stacks");
    cardsTrans = &Container(Obj(), "cards");
    Obj().raycastTarget = true;
}

TableView::~TableView() = default;

void TableView::OnDestroy() {
    // Clears the shared lists only while they still equal this table's own, so a table that has
    // since registered its views keeps them.
    if (ShareData::GetCardItems() == cardItems) ShareData::SetCardItems({});
    if (ShareData::GetStackItems() == stackItems) ShareData::SetStackItems({});
    // From here on the pointer handlers do nothing, as each checks for null before forwarding.
    input = nullptr;
}

void TableView::SetCardStyle(int frontStyle, std::string_view back) {
    cardFrontStyle = frontStyle;
    // Copied into a string, so the caller's text need not outlive the call.
    cardBack = std::string(back);
}

CardView& TableView::CreateCardView(Card& card) {
    CardItem& item = CardItem::Create(card, cardFrontStyle, *cardsTrans);
    if (!cardBack.empty()) item.SetCardback(cardBack);
    // The id is the index, so it must not be negative. The list grows to fit and gaps hold null: a
    // first card with id 5 makes six entries, with 0 to 4 null. Creating a view for the same id
    // again replaces the entry.
    if (cardItems.size() <= static_cast<size_t>(card.Id))
        cardItems.resize(static_cast<size_t>(card.Id) + 1, nullptr);
    cardItems[static_cast<size_t>(card.Id)] = &item;
    // ShareData holds its own copy of the list, so it has to be handed over again after each
    // change or lookups there would miss the new card.
    ShareData::SetCardItems(cardItems);
    return item;
}

StackView& TableView::CreateStackView(Stack& stack) {
    StackItem& item = StackItem::Create(stack, *stacksTrans);
    if (stackItems.size() <= static_cast<size_t>(stack.Id))
        stackItems.resize(static_cast<size_t>(stack.Id) + 1, nullptr);
    stackItems[static_cast<size_t>(stack.Id)] = &item;
    ShareData::SetStackItems(stackItems);
    return item;
}

// Null for an id outside the list and also for a gap whose view was not created.
CardView* TableView::GetCardView(int cardId) const {
    if (cardId < 0 || cardId >= static_cast<int>(cardItems.size())) return nullptr;
    return cardItems[static_cast<size_t>(cardId)];
}

StackView* TableView::GetStackView(int stackId) const {
    if (stackId < 0 || stackId >= static_cast<int>(stackItems.size())) return nullptr;
    return stackItems[static_cast<size_t>(stackId)];
}

CardView* TableView::FindCardView(const engine::Object* target) const {
    // Climbs from the target itself towards the root, so a hit on a picture inside a card still
    // finds that card. A null target, or one outside the cards, gives null.
    for (const engine::Object* object = target; object != nullptr; object = object->Parent())
        if (CardItem* item = object->GetComponent<CardItem>()) return item;
    return nullptr;
}

void TableView::StartTask(engine::Task task) {
    // The explicit Component:: matters: an unqualified call would pick this override and recurse
    // without end.
    Component::StartTask(std::move(task));
}

int TableView::GetGameRootWidth(bool isLandscape) const {
    return ShareData::GetGameRootWidth(isLandscape);
}

float TableView::GetScaleRadio() const {
    return ShareData::GetScaleRadio();
}

void TableView::ShowCollectParticle(int stackId, int suit) {
    // The hook is optional, and calling an empty std::function would throw.
    if (onShowCollectParticle) onShowCollectParticle(stackId, suit);
}

void TableView::HideCollectParticles() {
    if (onHideCollectParticles) onHideCollectParticles();
}

void TableView::OnPointerDown(engine::PointerEvent& event) {
    if (input != nullptr) input->OnPointerDown(event);
}

void TableView::OnPointerUp(engine::PointerEvent& event) {
    if (input != nullptr) input->OnPointerUp(event);
}

void TableView::OnBeginDrag(engine::PointerEvent& event) {
    if (input != nullptr) input->OnBeginDrag(event);
}

void TableView::OnDrag(engine::PointerEvent& event) {
    if (input != nullptr) input->OnDrag(event);
}

void TableView::OnEndDrag(engine::PointerEvent& event) {
    if (input != nullptr) input->OnEndDrag(event);
}

}  // namespace brimlow
