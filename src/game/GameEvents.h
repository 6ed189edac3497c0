// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace engine {
struct PointerEvent;
}

namespace brimlow {

// What the rules tell the layers above (the table's controller) and ask of them. Every
// operation is optional: the base does nothing, reads the table as right-handed, and hands
// messages to the game's message dispatcher when an engine runs (else nobody listens).
class GameEvents {
public:
    virtual ~GameEvents() = default;

    // A press reached the table, before the rules look at it.
    virtual void BeforePointerDown(const engine::PointerEvent& /*event*/) {}
    // A player's move (or a stock touch) finished; `win` when it won the game.
    virtual void AfterCardMove(bool /*win*/) {}
    // A saved game was restored onto the table.
    virtual void GameLoaded(bool /*win*/) {}
    // After a finished move or a restore: whether the auto-complete can take over.
    virtual void CanAutoComplete(bool /*can*/) {}
    // An uncovered tableau card turned face up.
    virtual void CardFlipped(int /*cardId*/) {}
    // The table is laid out mirrored.
    virtual bool IsLeftHand() const { return false; }
    // A sound by its SoundRes name.
    virtual void PlaySound(std::string_view /*sound*/) {}
    // A game message by its MsgType name.
    virtual void PostMessage(std::string_view message);
};

}  // namespace brimlow
