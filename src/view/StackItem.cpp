// SPDX-License-Identifier: MIT
#include "view/StackItem.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/Card.h"
#include "game/Stack.h"
#include "view/CardItem.h"
#include "view/ShareData.h"

namespace brimlow {

namespace {

// Builds the view of a pile and works out where its cards lie. Create binds a view to a Stack, and
// the position methods then read that stack's card order and face-up flags afresh on each call, so
// the stack has to be updated before its cards are placed. Card views are not held here: they are
// looked up by card id in ShareData, which must be filled first.
constexpr std::string_view STACK_TEMPLATE = "Prefabs/StackItem";
constexpr const char* OUTLINES[] = {"mainStyle", "foudationStyle", "tableau", "bg"};

}  // namespace

StackItem& StackItem::Create(Stack& stack, engine::Object& parent) {
    engine::Scene& scene = parent.Scene();
    engine::Templates& templates = scene.GetEngine().GetTemplates();
    engine::Object* object =
        templates.Has(STACK_TEMPLATE) ? templates.Instantiate(STACK_TEMPLATE, &parent) : nullptr;
    if (object == nullptr) {
        object = &scene.CreateObject("StackItem", &parent);
        for (const char* outline : OUTLINES) scene.CreateObject(outline, object).Transform().Stretch();
    }
    engine::RectTransform& rect = object->Transform();
    // Anchored and pivoted at the parent's top-left corner, so positions further down the table
    // have smaller y. GetCardPosition relies on this when it subtracts its steps.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.pivot = {0, 1};
    rect.sizeDelta = {ShareData::CARD_WIDTH, ShareData::CARD_HEIGHT};
    rect.anchoredPosition = {0, 0};
    rect.localScale = {1, 1};
    // An empty pile still takes presses (the stock) and drops.
    object->raycastTarget = true;
    // The template may already carry the component; adding one regardless would leave two views on
    // the same object.
    StackItem* item = object->GetComponent<StackItem>();
    if (item == nullptr) item = &object->AddComponent<StackItem>();
    item->SetStack(stack);
    object->name = "[Stack " + std::to_string(stack.Id) + "]";
    return *item;
}

// Without a stack the id is -1, which ShareData::GetStackItem answers with null.
int StackItem::GetId() const {
    return stack != nullptr ? stack->Id : -1;
}

bool StackItem::IsEmpty() const {
    return stack == nullptr || stack->IsEmpty();
}

// Hides the three role outlines before showing the one that fits, so a pile can change style at
// any time. Styles without an outline of their own leave all three hidden, and children missing
// from the template are skipped.
void StackItem::SetStyle(StackStyle s) {
    style = s;
    for (const char* outline : {"mainStyle", "foudationStyle", "tableau"})
        if (engine::Object* child = Obj().Find(outline)) child->SetActive(false);
    if (engine::Object* bg = Obj().Find("bg")) bg->SetActive(s != StackStyle::Discard);
    const char* shown = s == StackStyle::Main        ? "mainStyle"
                        : s == StackStyle::Foudation ? "foudationStyle"
                        : s == StackStyle::Tableau   ? "tableau"
                                                     : nullptr;
    if (shown != nullptr)
        if (engine::Object* child = Obj().Find(shown)) child->SetActive(true);
}

void StackItem::SetVisible(bool visible) {
    Obj().SetActive(visible);
}

engine::Vec2 StackItem::GetPosition() const {
    return Obj().Transform().anchoredPosition;
}

void StackItem::SetPosition(engine::Vec2 position) {
    Obj().Transform().anchoredPosition = position;
}

void StackItem::SetScale(float scale) {
    Obj().Transform().localScale = {scale, scale};
}

// The spacing stays at its initial 60 until this runs. It is computed from the card height at the
// time of the call, so a later change of height needs another call.
void StackItem::SetSpacing() {
    spacing = Card::height * SPACING_RATIO;
}

// Starts at the pile's position and steps down once for each card beneath this one, by an amount
// that depends on whether that lower card is face up. With a spacing of 40 and a face-down spacing
// of 20, a card above two face-down cards and one face-up card lies 20 + 20 + 40 = 80 lower.
// Directions other than Down put every card on the pile's position.
engine::Vec2 StackItem::GetCardPosition(const Card& card, SpacingDirection direction) const {
    engine::Vec2 position = GetPosition();
    if (direction != SpacingDirection::Down || stack == nullptr) return position;
    int index = stack->GetIndexOfCard(card);
    for (int i = 0; i < index; ++i) position.y -= stack->GetCard(i)->IsUp ? spacing : faceDwonSpacing;
    return position;
}

engine::Vec2 StackItem::GetHintCardPosition() const {
    if (spacingDir == SpacingDirection::Down && stack != nullptr && !stack->IsEmpty()) {
        // The slot for the next card is one face-up step below the top card: if that lies 80 below
        // the pile's position and the spacing is 40, the hint goes 120 below.
        engine::Vec2 top = GetCardPosition(*stack->GetTopCard(), spacingDir);
        return {GetPosition().x, top.y - spacing};
    }
    return GetPosition();
}

std::vector<CardItem*> StackItem::GetCardItems() const {
    std::vector<CardItem*> items;
    if (stack == nullptr) return items;
    // Follows the stack's order. Cards without a registered view are left out, so the result can
    // be shorter than the pile.
    for (const Card* card : stack->GetCards())
        if (CardItem* item = ShareData::GetCardItem(card->Id)) items.push_back(item);
    return items;
}

void StackItem::AddCardItem(CardView& item) {
    item.SetAsLastSibling();
    item.SetPosition(GetCardPosition(item.GetCard(), spacingDir));
}

void StackItem::AddCardItemAnim(CardView& item, SpacingDirection direction, float duration,
                                std::function<void()> callback) {
    // The target is worked out once, before the move starts; changes to the pile during the flight
    // do not redirect it.
    item.MoveTo(GetCardPosition(item.GetCard(), direction), duration, std::move(callback));
}

void StackItem::SetCardItemsToLast(const std::vector<CardItem*>& items) {
    // Each view in turn becomes the last sibling, so the list's order is kept and its final entry
    // ends up in front.
    for (CardItem* item : items) item->SetAsLastSibling();
}

void StackItem::SetCardItemsToFirst(const std::vector<CardItem*>& items) {
    for (CardItem* item : items) item->Obj().SetAsFirstSibling();
}

void StackItem::SetCardItemsToLast() {
    SetCardItemsToLast(GetCardItems());
}

void StackItem::SetCardItemsToFirst() {
    SetCardItemsToFirst(GetCardItems());
}

// Sets positions only and leaves the sibling order as it is, unlike AddCardItem, which also brings
// the card to the front.
void StackItem::LayoutCards() {
    if (stack == nullptr) return;
    for (const Card* card : stack->GetCards())
        if (CardItem* item = ShareData::GetCardItem(card->Id))
            item->SetPosition(GetCardPosition(*card, spacingDir));
}

engine::Rect StackItem::ScreenRect() const {
    return engine::Canvas::ScreenRect(Obj());
}

}  // namespace brimlow
