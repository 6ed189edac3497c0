// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "engine/Task.h"
#include "game/CardAndStack.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace brimlow {

class Klondike;
class MagicMove;

// The moves the table plays by itself: the auto-complete, which sends every card home, and the
// magic wand, which takes one buried or talon card home with its effect. Both hold the game's
// auto-play gate while they run. Tasks run on the host component, the effect under `effects`.
class AutoPlayRunner {
public:
    static constexpr float AUTO_COMPLETE_INTERVAL = 0.1f;
    static constexpr float MAGIC_MOVE_TIME = 0.3f;

    // All borrowed; the game may be null (nothing plays).
    AutoPlayRunner(engine::Component& host, Klondike* game, engine::Object& effects);

    // Starts the auto-complete; it ends by finishing the last move as a player's move would.
    void AutoComplete();
    // From the start of the auto-complete until the move that ends it has finished.
    bool IsAutoCompleting() const { return autoCompleting; }

    // The wand's move: the lowest buried tableau card that can go home, else the lowest talon
    // card that can; none when no card is buried or none can go.
    std::optional<CardAndStack> FindMagicMove() const;
    // Plays the effect and then the move; false (nothing happens) when there is no move.
    bool StartMagicMove();

private:
    engine::Task DoAutoComplete();

    engine::Component& host;
    Klondike* table;
    engine::Object& effects;
    MagicMove* magicMove = nullptr;
    bool autoCompleting = false;
};

}  // namespace brimlow
