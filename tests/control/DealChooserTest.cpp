// SPDX-License-Identifier: MIT
#include "control/DealChooser.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ShuffledIds.h"
#include "control/DealSource.h"
#include "control/SeededRandom.h"
#include "game/Klondike.h"
#include "game/TRTools.h"

namespace controltest {
namespace {

using brimlow::Card;
using brimlow::DealChooser;
using brimlow::GameMode;
using brimlow::GameStart;
using brimlow::PreparedDeal;

// Answers both kinds of request with whatever `deal` holds and counts them apart, so a test can
// see which one the chooser made. An empty `deal` acts as a source with nothing prepared.
class CountingDeals : public brimlow::DealSource {
public:
    std::optional<PreparedDeal> Next(brimlow::DrawMode draw, int playTime) override {
        ++next;
        lastDraw = draw;
        lastPlayTime = playTime;
        return deal;
    }
    std::optional<PreparedDeal> Daily(brimlow::DrawMode draw, std::time_t) override {
        ++daily;
        lastDraw = draw;
        return deal;
    }
    std::optional<PreparedDeal> deal;
    int next = 0;
    int daily = 0;
    std::optional<brimlow::DrawMode> lastDraw;
    int lastPlayTime = -1;
};

// A null card becomes -1, which is no card id, so a hole in the order shows up as a mismatch
// instead of a crash.
std::vector<int> Ids(const std::vector<Card*>& order) {
    std::vector<int> ids;
    for (const Card* card : order) ids.push_back(card != nullptr ? card->Id : -1);
    return ids;
}

TEST(DealChooser, PreparedDailyReshuffledAndShuffledDeals) {
    brimlow::Klondike game;
    game.Init();
    const std::vector<Card*> cards = game.GetCards();
    const std::vector<int> prepared = ShuffledIds(5);
    // The first and third cases differ only in their mode: with the same reshuffle flag, Winnable
    // keeps the prepared order and Random loses it.
    const struct {
        const char* name;
        GameMode mode;
        bool reshuffleRandom;
        bool havePrepared;
        bool daily;
        bool keepsPrepared;
    } cases[] = {
        {"a Winnable game keeps its prepared deal", GameMode::Winnable, true, true, false, true},
        {"a Random game inside the winning rate keeps it", GameMode::Random, false, true, false, true},
        {"a Random game outside the rate reshuffles it", GameMode::Random, true, true, false, false},
        {"a Daily game takes the day's deal", GameMode::Daily, true, true, true, true},
        {"without a prepared deal every game is a shuffle", GameMode::Winnable, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingDeals deals;
        if (c.havePrepared) deals.deal = PreparedDeal{42, prepared};
        // A fixed seed, made anew for each case, gives the same shuffle on every run, so the check
        // that the order differs from the prepared one can't fail by chance.
        brimlow::SeededRandom random(9);
        DealChooser chooser;
        chooser.SetSource(&deals);
        chooser.SetShuffleRandom(&random);
        GameStart start;
        start.mode = c.mode;
        start.isDraw3 = true;
        const DealChooser::Deal deal = chooser.Choose(start, 7, c.reshuffleRandom, cards);
        // The source is asked exactly once, by the call that fits the mode, even when it has
        // nothing to give or its order is then reshuffled.
        EXPECT_EQ(deals.daily, c.daily ? 1 : 0);
        EXPECT_EQ(deals.next, c.daily ? 0 : 1);
        EXPECT_EQ(deals.lastDraw, brimlow::DrawMode::Three);
        ASSERT_EQ(deal.order.size(), 52u);
        if (c.keepsPrepared) {
            EXPECT_EQ(deal.levelCode, 42);
            EXPECT_EQ(Ids(deal.order), prepared);
        } else {
            EXPECT_EQ(deal.levelCode, DealChooser::RANDOM_LEVEL_CODE);
            EXPECT_NE(Ids(deal.order), prepared);
            // Differing from the prepared order isn't enough: the shuffle must still hold each of
            // the 52 cards.
            EXPECT_TRUE(brimlow::TRTools::IsFullDeck(Ids(deal.order), 52));
        }
    }
}

TEST(DealChooser, APreparedDealThatMissesACardIsShuffledInstead) {
    brimlow::Klondike game;
    game.Init();
    CountingDeals deals;
    std::vector<int> broken = ShuffledIds(5);
    // Still 52 entries, but one id now stands twice and another is gone, so a check of the length
    // alone would let it through.
    broken[10] = broken[11];
    deals.deal = PreparedDeal{42, broken};
    DealChooser chooser;
    chooser.SetSource(&deals);
    GameStart start;
    start.mode = GameMode::Winnable;
    // Winnable mode with the reshuffle flag off would keep a whole prepared deal, so the shuffle
    // can only come from the broken list. No random source is set here either.
    const DealChooser::Deal deal = chooser.Choose(start, 0, false, game.GetCards());
    EXPECT_EQ(deal.levelCode, DealChooser::RANDOM_LEVEL_CODE);
    EXPECT_TRUE(brimlow::TRTools::IsFullDeck(Ids(deal.order), 52));
}

}  // namespace
}  // namespace controltest
