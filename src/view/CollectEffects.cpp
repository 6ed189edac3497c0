// SPDX-License-Identifier: MIT
#include "view/CollectEffects.h"

#include "engine/Object.h"
#include "engine/Scene.h"
#include "game/Card.h"
#include "game/Klondike.h"
#include "view/CardCollectParticle.h"
#include "view/StackItem.h"
#include "view/TableView.h"
#include "view/ViewTemplates.h"

namespace brimlow {

// Puts four collect effects in a layer over the table and plays one when the table's views ask for
// it. Attach stores the table and sets hooks that capture this component, so it must outlive their
// use. Show then finds the effect by foundation, moves it over that pile and starts the bursts of
// the given suit.
void CollectEffects::Attach(TableView& table) {
    views = &table;
    engine::Object& root = table.Obj();
    engine::Object* layer = root.Find("effects");
    if (layer == nullptr) {
        layer = &root.Scene().CreateObject("effects", &root);
        layer->Transform().Stretch();
    }
    // Above the cards.
    layer->SetAsLastSibling();
    // Create gives nullptr when the template is missing; such slots stay empty and Show and
    // HideAll pass over them.
    for (int i = 0; i < 4; ++i) effects[static_cast<size_t>(i)] = CardCollectParticle::Create(*layer);
    table.onShowCollectParticle = [this](int stackId, int suit) { Show(stackId, suit); };
    table.onHideCollectParticles = [this] { HideAll(); };
}

CardCollectParticle* CollectEffects::Effect(int stackId) const {
    // Must come before the subtraction below, which is a valid index only for a foundation; the
    // first one gives 0.
    if (!Klondike::IsFoundation(stackId)) return nullptr;
    return effects[static_cast<size_t>(stackId - Klondike::FOUNDATION_FIRST)];
}

void CollectEffects::Show(int stackId, int suit) {
    CardCollectParticle* effect = Effect(stackId);
    StackView* pile = views != nullptr ? views->GetStackView(stackId) : nullptr;
    if (effect == nullptr || pile == nullptr) return;
    // Centred on the foundation's card art, wherever the layout put it.
    const float scale = Card::scale > 0 ? Card::scale : 1.0f;
    const engine::Vec2 corner = pile->GetPosition();
    // The pile's position is its top-left corner and y grows upwards, hence plus half the width
    // and minus half the height. Art of 100 by 140 at scale 1 with its corner at (10, -20) would
    // give (60, -90).
    effect->Obj().Transform().anchoredPosition = {corner.x + CARD_ART_WIDTH * scale / 2,
                                                  corner.y - CARD_ART_HEIGHT * scale / 2};
    effect->Obj().Transform().localScale = {scale, scale};
    effect->Show(suit);
}

void CollectEffects::HideAll() {
    for (CardCollectParticle* effect : effects)
        if (effect != nullptr) effect->Hide();
}

}  // namespace brimlow
