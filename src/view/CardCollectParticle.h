// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Object;
class ParticleBurst;
}  // namespace engine

namespace brimlow {

// The burst shown when a card lands on a foundation: one effect per suit (index suit - 1),
// each a particle burst with a second one on its child "ParticleBorder".
class CardCollectParticle : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/CardCollect";
    static constexpr const char* BORDER_CHILD = "ParticleBorder";

    // Borrowed children of this effect's object.
    std::vector<engine::Object*> suits;

    // An instance of "Prefabs/CardCollect" under parent, at the parent's own local position;
    // nullptr when the template is missing.
    static CardCollectParticle* Create(engine::Object& parent);

    // Plays the border burst, then the suit burst; nothing for a suit outside 1..4.
    void Show(int suit);
    // Stops every burst at once.
    void Hide();
    engine::Object* GetSuit(int suit) const;
    engine::ParticleBurst* GetSuitParticle(int suit) const;
    engine::ParticleBurst* GetBorderParticle(int suit) const;
};

}  // namespace brimlow
