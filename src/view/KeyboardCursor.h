// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Object;
}

namespace brimlow {

class Card;
class Klondike;

// Keyboard play on the table: a frame around the card (or empty pile) the player is at, moved
// by the arrow keys, Left/Right across the piles in their order on the portrait table, Up/Down
// along the face-up cards of a tableau pile. It shows at the first arrow key (where it was
// last, at first on the stock) and hides at the next pointer press. Space or Enter touches
// the stock, picks up a card with the cards above it, or drops what is held on the pile;
// Period taps the card; Escape puts back what is held before it is the back key. The rules
// are the game's own (Klondike's player actions); this only chooses the card and the pile.
class KeyboardCursor : public engine::Component {
public:
    // Table units between the card's edge and the frame, and the frame's width: the piles stand
    // 5 units apart, so the frame stays clear of its neighbours and of every card's face.
    static constexpr float FRAME_GAP = 0;
    static constexpr float FRAME_WIDTH = 4;

    struct Place {
        int pile = 0;
        std::optional<int> card;  // none on an empty pile
        bool operator==(const Place&) const = default;
    };

    // The 13 stops Left/Right walk, left to right as the portrait table shows them: the top
    // row (foundations, waste, stock; mirrored for the left hand), then the seven tableau
    // piles. The waste is one stop, named by its newest pile.
    static std::span<const int> PileOrder(bool leftHand);

    // The table the keys play on (borrowed; null: the keys do nothing).
    void SetGame(Klondike* table) { game = table; }
    // While this answers true (a dialog covers the table) the keys are left to what covers it.
    std::function<bool()> tableCovered;
    // The frame's colour; the assembly gives it the theme's accent.
    engine::Color color{61, 176, 88, 255};

    // Where the cursor is; none while it is hidden. On the waste, the pile of its playable card.
    std::optional<Place> Current() const;
    bool IsShown() const { return shown; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The game is set and has its piles.
    bool HasTable() const;
    void Step(int direction);
    void Along(int direction);
    void Act();
    void Tap();
    // A key acts on the table as a press does: the hint shown goes, the automatic one waits.
    void BeforeAction() const;
    // The pile the current stop stands for now, and the card the cursor is on there.
    int PileNow() const;
    Card* CardNow() const;
    void DrawFrame();

    Klondike* game = nullptr;
    bool shown = false;
    int stop = 14;  // a pile id of PileOrder
    // The tableau card chosen with Up/Down; the top card when none (or no longer there).
    std::optional<int> chosen;
    engine::Object* frame = nullptr;
};

}  // namespace brimlow
