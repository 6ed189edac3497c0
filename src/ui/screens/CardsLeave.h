// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Object;
}

namespace brimlow {

class Klondike;

// The cards of a won game leaving the table: pictures of the top cards of the four foundations,
// laid where those cards lay, hop outwards and fall off the screen, one after another. The
// component sits on a layer stretched over the screen; its pictures are made on first use and
// kept for the next win.
class CardsLeave : public engine::Component {
public:
    static constexpr int CARDS_PER_PILE = 3;
    static constexpr float STAGGER = 0.07f;
    static constexpr float FLIGHT = 1.0f;

    // Starts the flight from the game's foundations; nothing when the game has no views.
    void Play(const Klondike& game);
    // Pictures still in flight.
    int Flying() const;

private:
    engine::Object& Picture(std::size_t index);

    std::vector<engine::Object*> pictures;
};

}  // namespace brimlow
