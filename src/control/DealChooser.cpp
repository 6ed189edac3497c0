// SPDX-License-Identifier: MIT
#include "control/DealChooser.h"

#include <optional>
#include <string>

#include "control/ControlTools.h"
#include "control/DealSource.h"
#include "engine/Log.h"
#include "game/TRTools.h"

namespace brimlow {

namespace {

// Decides the card order of a new game and the level code that goes with it. Choose asks the
// source for a prepared deal, checks that it is a full deck, then deals it as listed, shuffles it,
// or shuffles the plain deck when there is none. The constructor and SetSource put a shared empty
// source in place of a missing one, so Choose uses the pointer without a check.
DealSource& NoPreparedDeals() {
    static NoDeals none;
    return none;
}

}  // namespace

DealChooser::DealChooser() : source(&NoPreparedDeals()) {}

void DealChooser::SetSource(DealSource* deals) {
    source = deals != nullptr ? deals : &NoPreparedDeals();
}

std::vector<Card*> DealChooser::GetCardsByLevel(const PreparedDeal& level, std::span<Card* const> cardsById) {
    // Slots with an unknown id or past the end of the list stay null; Choose rules this out by
    // testing for a full deck first.
    std::vector<Card*> order(cardsById.size(), nullptr);
    for (size_t i = 0; i < order.size() && i < level.cardIds.size(); ++i) {
        const int id = level.cardIds[i];
        if (id >= 0 && static_cast<size_t>(id) < cardsById.size()) order[i] = cardsById[static_cast<size_t>(id)];
    }
    return order;
}

void DealChooser::Shuffle(std::span<Card*> order) const {
    if (shuffleRandom != nullptr)
        ControlTools::Randomize(order, false, *shuffleRandom);
    else
        ControlTools::Randomize(order, false);
}

DealChooser::Deal DealChooser::Choose(const GameStart& start, int playTime, bool reshuffleRandom,
                                      std::span<Card* const> cardsById) {
    Deal deal;
    deal.order.assign(cardsById.begin(), cardsById.end());
    std::optional<PreparedDeal> level;
    bool reshuffle = false;
    // A daily deal leaves `reshuffle` false, so a valid one is dealt exactly as listed.
    if (start.mode == GameMode::Daily) {
        level = source->Daily(start.Draw(), start.dateTime);
    } else {
        level = source->Next(start.Draw(), playTime);
        reshuffle = start.mode == GameMode::Random && reshuffleRandom;
    }
    if (level && !TRTools::IsFullDeck(level->cardIds, static_cast<int>(cardsById.size()))) {
        engine::Log::Warning("NewGame: prepared deal " + std::to_string(level->id) +
                             " does not list every card once; dealing a shuffle");
        level.reset();
    }
    if (level) {
        deal.levelCode = level->id;
        deal.order = GetCardsByLevel(*level, cardsById);
        if (reshuffle) {
            // Once shuffled, the order no longer matches the prepared deal, so its id is dropped.
            deal.levelCode = RANDOM_LEVEL_CODE;
            Shuffle(deal.order);
        }
    } else {
        // A shuffle is no prepared deal, whatever the last game was.
        deal.levelCode = RANDOM_LEVEL_CODE;
        Shuffle(deal.order);
    }
    return deal;
}

}  // namespace brimlow
