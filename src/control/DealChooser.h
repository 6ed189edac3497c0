// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <vector>

#include "control/GameStart.h"

namespace brimlow {

class Card;
class DealSource;
class RandomSource;
struct PreparedDeal;

// Chooses the deal of a new game: the day's prepared deal, the next prepared deal (kept, or
// reshuffled for a Random game when the game options say so), or a shuffle when no usable
// prepared deal comes. Runs without an engine.
class DealChooser {
public:
    // The level code of any deal that is no prepared one.
    static constexpr int RANDOM_LEVEL_CODE = 99999;

    struct Deal {
        int levelCode = RANDOM_LEVEL_CODE;
        std::vector<Card*> order;  // the deal order: the deal takes cards from the end
    };

    DealChooser();
    // Borrowed; null restores the defaults (no prepared deals; a clock-seeded shuffle).
    void SetSource(DealSource* source);
    void SetShuffleRandom(RandomSource* random) { shuffleRandom = random; }
    DealSource& Source() const { return *source; }

    // A deal of the start's draw mode; `cardsById` holds the table's cards by id;
    // `reshuffleRandom` whether a Random game shuffles its prepared deal.
    Deal Choose(const GameStart& start, int playTime, bool reshuffleRandom, std::span<Card* const> cardsById);
    // The order of a prepared deal's card ids (an id outside the deck leaves a null).
    static std::vector<Card*> GetCardsByLevel(const PreparedDeal& level, std::span<Card* const> cardsById);
    void Shuffle(std::span<Card*> order) const;

private:
    DealSource* source;
    RandomSource* shuffleRandom = nullptr;
};

}  // namespace brimlow
