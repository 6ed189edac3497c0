// SPDX-License-Identifier: MIT
#include "view/KeyboardCursor.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Outline.h"
#include "engine/Scene.h"
#include "game/Card.h"
#include "game/Klondike.h"
#include "game/Stack.h"
#include "view/ViewTemplates.h"

namespace brimlow {

namespace {

// Turns key presses into moves of a frame over the card table and into calls on the game. Update
// reads the keys, moves the cursor through Step and Along, passes presses to the game through Act
// and Tap, and ends with DrawFrame. The position is kept as stop, a pile id from the orders below,
// and chosen, a card id; PileNow and CardNow look up the pile and card afresh each time, so no
// card pointer goes stale between frames. Both need a table, so HasTable must hold before they are
// called.
constexpr std::array<int, 13> RIGHT_HAND{7, 8, 9, 10, 11, 14, 0, 1, 2, 3, 4, 5, 6};
constexpr std::array<int, 13> LEFT_HAND{14, 11, 10, 9, 8, 7, 0, 1, 2, 3, 4, 5, 6};

// The view's top-left corner and size in table units (y up), over its art.
struct Box {
    float left, top, right, bottom;
};

// Positions are taken as they stand, without conversion, so the boxes fit together only for views
// placed in the same space as the frame.
Box ArtBox(const engine::Object& view) {
    const engine::RectTransform& t = view.Transform();
    const engine::Vec2 p = t.anchoredPosition;
    return {p.x, p.y, p.x + CARD_ART_WIDTH * t.localScale.x, p.y - CARD_ART_HEIGHT * t.localScale.y};
}

// The scene object of a card or pile view.
template <class View>
const engine::Object* ObjectOf(const View* view) {
    // A null view casts to null, so a missing view and one that is no component both come back as
    // nullptr.
    const auto* component = dynamic_cast<const engine::Component*>(view);
    return component != nullptr ? &component->GetObject() : nullptr;
}

}  // namespace

std::span<const int> KeyboardCursor::PileOrder(bool leftHand) {
    return leftHand ? std::span<const int>(LEFT_HAND) : std::span<const int>(RIGHT_HAND);
}

void KeyboardCursor::Awake() {
    frame = &Obj().Scene().CreateObject("KeyboardCursor", &Obj());
    engine::RectTransform& t = frame->Transform();
    // Anchors and pivot all sit at the top-left corner, so DrawFrame can write the box's corner
    // and its full size straight into anchoredPosition and sizeDelta.
    t.SetAnchors({0, 1}, {0, 1});
    t.pivot = {0, 1};
    frame->AddComponent<engine::Outline>().thickness = FRAME_WIDTH;
    frame->SetActive(false);
}

void KeyboardCursor::OnDestroy() {
    // With the pointer cleared, DrawFrame returns early instead of touching an object that may be
    // gone.
    frame = nullptr;
}

bool KeyboardCursor::HasTable() const {
    // The count must exceed the stock's id, not just equal it, because ids start at 0: 14 stacks
    // would end at id 13.
    return game != nullptr && game->GetNumberOfStacks() > Klondike::STOCK;
}

std::optional<KeyboardCursor::Place> KeyboardCursor::Current() const {
    if (!shown || !HasTable()) return std::nullopt;
    const Card* card = CardNow();
    return Place{PileNow(), card != nullptr ? std::optional<int>(card->Id) : std::nullopt};
}

int KeyboardCursor::PileNow() const {
    // The waste stop stands for several piles. The playable card may lie on another of them, and
    // without one the stop's own id is the answer.
    if (stop == Klondike::WASTE_NEWEST)
        if (const Card* playable = game->GetPlayableWasteCard()) return playable->StackId();
    return stop;
}

Card* KeyboardCursor::CardNow() const {
    if (stop == Klondike::WASTE_NEWEST) return game->GetPlayableWasteCard();
    const Stack& pile = *game->GetStack(stop);
    // The chosen card counts only while it still lies face up on this pile. After a move, an undo
    // or a new deal the cursor falls back to the top card.
    if (chosen && Klondike::IsTableau(stop))
        if (Card* card = game->GetCard(*chosen); card != nullptr && card->GetStack() == &pile && card->IsUp)
            return card;
    return pile.GetTopCard();
}

void KeyboardCursor::Update() {
    if (!HasTable()) return;
    engine::Input& input = GetEngine().GetInput();
    // This runs before the arrows are read, so an arrow pressed in the same frame as the pointer
    // only brings the frame back and moves nothing.
    if (input.PointerPressed()) shown = false;
    using engine::Key;
    const bool arrow = input.KeyPressed(Key::Left) || input.KeyPressed(Key::Right) ||
                       input.KeyPressed(Key::Up) || input.KeyPressed(Key::Down);
    const bool act = input.KeyPressed(Key::Space) || input.KeyPressed(Key::Enter);
    const bool tap = input.KeyPressed(Key::Period);
    // Escape matters here only while cards are held; otherwise it is left for its other uses.
    const bool escape = input.KeyPressed(Key::Escape) && game->IsLifted();
    // Only a frame with keys of its own asks what covers the table.
    if ((arrow || act || tap || escape) && !(tableCovered && tableCovered())) {
        // The first arrow only reveals the cursor where it was last, so the player sees the place
        // before moving from it.
        if (arrow && !shown) {
            shown = true;
        } else if (arrow) {
            if (input.KeyPressed(Key::Left)) Step(-1);
            if (input.KeyPressed(Key::Right)) Step(1);
            if (input.KeyPressed(Key::Up)) Along(-1);
            if (input.KeyPressed(Key::Down)) Along(1);
        }
        // Keys that act come after the arrows, so pressing both in one frame acts on the new
        // place.
        if (act && shown) Act();
        if (tap && shown) Tap();
        if (escape) {
            game->CancelLift();
            input.TakeBack();
        }
    }
    // Drawn in frames without keys too, so the frame follows cards that the pointer or the game
    // moves.
    DrawFrame();
}

void KeyboardCursor::Step(int direction) {
    const std::span<const int> order = PileOrder(game->IsLeftHand());
    const auto at = std::find(order.begin(), order.end(), stop);
    const int index = at == order.end() ? 0 : static_cast<int>(at - order.begin());
    const int count = static_cast<int>(order.size());
    // Adding count keeps the index from going negative, so the walk wraps. For the right hand,
    // Left from pile 7 gives (0 - 1 + 13) % 13 = 12, which is pile 6.
    stop = order[static_cast<size_t>((index + direction + count) % count)];
    // The choice belongs to the pile just left; the next one starts at its top card.
    chosen.reset();
}

void KeyboardCursor::Along(int direction) {
    if (!Klondike::IsTableau(stop)) return;
    const Card* card = CardNow();
    const Stack& pile = *game->GetStack(stop);
    if (card == nullptr) return;
    // Index 0 is the bottom card, so Up goes deeper. With five cards and the lowest three face
    // down, Up from index 4 chooses index 3, and another Up stays there because index 2 is face
    // down.
    const int index = card->GetIndexOnStack() + direction;
    if (index < 0 || index >= pile.GetSize()) return;
    const Card* next = pile.GetCards()[static_cast<size_t>(index)];
    if (next->IsUp) chosen = next->Id;
}

void KeyboardCursor::BeforeAction() const {
    game->Events().BeforePointerDown(engine::PointerEvent{});
}

void KeyboardCursor::Act() {
    BeforeAction();
    if (game->IsLifted()) {
        // PileNow rather than stop, so that a drop at the waste names the pile of its playable
        // card.
        game->DropLifted(*game->GetStack(PileNow()));
        return;
    }
    if (stop == Klondike::STOCK) {
        game->PressStock();
        return;
    }
    if (Card* card = CardNow()) game->LiftCard(*card);
}

void KeyboardCursor::Tap() {
    // While cards are held a tap does nothing at all, not even the BeforeAction notice.
    if (game->IsLifted()) return;
    BeforeAction();
    if (stop == Klondike::STOCK) {
        game->PressStock();
        return;
    }
    if (Card* card = CardNow()) game->TapCard(*card);
}

void KeyboardCursor::DrawFrame() {
    if (frame == nullptr) return;
    frame->SetActive(shown);
    if (!shown) return;
    std::vector<const engine::Object*> views;
    if (const Card* card = CardNow()) {
        // On a tableau pile the frame holds the cards a pick-up takes: this one and those above.
        const Stack& pile = *card->GetStack();
        // On a tableau pile of six with the cursor at index 3, the frame spans indexes 3 to 5. On
        // other piles it spans one card.
        const int last = Klondike::IsTableau(pile.Id) ? pile.GetSize() - 1 : card->GetIndexOnStack();
        for (int i = card->GetIndexOnStack(); i <= last; ++i)
            if (const engine::Object* view =
                    ObjectOf(game->GetCardItem(pile.GetCards()[static_cast<size_t>(i)]->Id)))
                views.push_back(view);
    } else if (const engine::Object* pile = ObjectOf(game->GetStackItem(PileNow()))) {
        views.push_back(pile);
    }
    if (views.empty()) {
        // Only the object is hidden; shown stays true, so the frame returns as soon as there is a
        // view to surround.
        frame->SetActive(false);
        return;
    }
    // Starting from the first view, not from zeros, keeps the union from stretching to the origin.
    Box box = ArtBox(*views.front());
    for (const engine::Object* view : views) {
        const Box b = ArtBox(*view);
        box = {std::min(box.left, b.left), std::max(box.top, b.top), std::max(box.right, b.right),
               std::min(box.bottom, b.bottom)};
    }
    const float out = FRAME_GAP + FRAME_WIDTH;
    engine::RectTransform& t = frame->Transform();
    // The frame grows by out on each side: with a gap of 0 and a width of 4, a box at left 10, top
    // -20 puts the corner at 6, -16 and adds 8 to both sizes.
    t.anchoredPosition = {box.left - out, box.top + out};
    t.sizeDelta = {box.right - box.left + 2 * out, box.top - box.bottom + 2 * out};
    if (auto* outline = frame->GetComponent<engine::Outline>()) outline->color = color;
}

}  // namespace brimlow
