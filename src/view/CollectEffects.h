// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "engine/Component.h"

namespace brimlow {

class CardCollectParticle;
class TableView;

// The foundation bursts of a table: one effect per foundation in a layer above the cards,
// played by the table's views when a card lands on its foundation.
class CollectEffects : public engine::Component {
public:
    // Makes the layer and the four effects and takes over the view hooks; call once the
    // template "Prefabs/CardCollect" is registered.
    void Attach(TableView& views);

    void Show(int stackId, int suit);
    void HideAll();
    CardCollectParticle* Effect(int stackId) const;

private:
    TableView* views = nullptr;
    std::array<CardCollectParticle*, 4> effects{};
};

}  // namespace brimlow
