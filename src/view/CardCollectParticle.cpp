// SPDX-License-Identifier: MIT
#include "view/CardCollectParticle.h"

#include "engine/Object.h"
#include "engine/ParticleBurst.h"
#include "view/ResourcesTools.h"

namespace brimlow {

// Makes the collect effect and plays or stops its bursts. Each lookup goes from suit number to
// child object to burst and gives nullptr when a step is missing, so Show plays whichever bursts
// exist. A component added here rather than found on the template starts with an empty suits list,
// and Show does nothing until that is filled.
CardCollectParticle* CardCollectParticle::Create(engine::Object& parent) {
    engine::Object* object = ResourcesTools::LoadTemplate(TEMPLATE, &parent);
    if (object == nullptr) return nullptr;
    CardCollectParticle* effect = object->GetComponent<CardCollectParticle>();
    if (effect == nullptr) effect = &object->AddComponent<CardCollectParticle>();
    object->Transform().SetLocalPosition(parent.Transform().LocalPosition());
    object->Transform().localScale = {1, 1};
    return effect;
}

void CardCollectParticle::Show(int suit) {
    if (engine::ParticleBurst* border = GetBorderParticle(suit)) border->Play();
    if (engine::ParticleBurst* burst = GetSuitParticle(suit)) burst->Play();
}

void CardCollectParticle::Hide() {
    for (engine::Object* s : suits) {
        if (s == nullptr) continue;
        // Searches the children too, because the border burst sits on a child of the suit's
        // object.
        for (engine::ParticleBurst* burst : s->GetComponentsInChildren<engine::ParticleBurst>(true))
            burst->Stop();
    }
}

engine::Object* CardCollectParticle::GetSuit(int suit) const {
    int index = suit - 1;
    // Suit 1 is index 0. Suit 0 gives -1, which must be turned away before the cast to size_t
    // would make it a huge index.
    if (index < 0 || index >= static_cast<int>(suits.size())) return nullptr;
    return suits[static_cast<size_t>(index)];
}

engine::ParticleBurst* CardCollectParticle::GetSuitParticle(int suit) const {
    engine::Object* s = GetSuit(suit);
    return s != nullptr ? s->GetComponent<engine::ParticleBurst>() : nullptr;
}

engine::ParticleBurst* CardCollectParticle::GetBorderParticle(int suit) const {
    engine::Object* s = GetSuit(suit);
    engine::Object* border = s != nullptr ? s->Find(BORDER_CHILD) : nullptr;
    return border != nullptr ? border->GetComponent<engine::ParticleBurst>() : nullptr;
}

}  // namespace brimlow
