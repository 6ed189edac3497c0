// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "control/ControlTools.h"
#include "control/SeededRandom.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "game/Card.h"

namespace {

using brimlow::Card;
using brimlow::ControlTools;
using brimlow::SeededRandom;

// The 52 cards in id order, and the order as ids.
struct Deck {
    // The cards are made once and order points into them, so a shuffle moves pointers while owned
    // keeps its id order and keeps the cards alive.
    Deck() {
        for (int id = 0; id < 52; ++id) owned.push_back(std::make_unique<Card>(id));
        for (auto& card : owned) order.push_back(card.get());
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Card* card : order) ids.push_back(card->Id);
        return ids;
    }
    std::vector<std::unique_ptr<Card>> owned;
    std::vector<Card*> order;
};

// Records each draw's bound and answers from a seeded generator.
class CountingRandom : public brimlow::RandomSource {
public:
    // A negative value, the default, leaves the answers to the seeded generator; zero or more is
    // given as the answer to each draw.
    explicit CountingRandom(int fixed = -1) : fixed(fixed) {}
    int Next(int n) override {
        bounds.push_back(n);
        // The cap keeps a fixed answer inside the range asked for: fixed 5 with n = 3 gives 2.
        return fixed >= 0 ? std::min(fixed, n - 1) : inner.Next(n);
    }
    std::vector<int> bounds;

private:
    int fixed;
    SeededRandom inner{11};
};

// Sorted, the shuffled ids must be exactly 0 to 51, so a lost card or a doubled one shows up in
// both modes, at the smallest and largest seeds too.
TEST(Randomize, KeepsEveryCardOnceForManySeeds) {
    for (std::uint64_t seed : {0ull, 1ull, 42ull, 0xFFFFFFFFFFFFFFFFull}) {
        for (bool trueRandom : {false, true}) {
            Deck deck;
            SeededRandom random(seed);
            ControlTools::Randomize(deck.order, trueRandom, random);
            std::vector<int> ids = deck.Ids();
            std::sort(ids.begin(), ids.end());
            std::vector<int> expected(52);
            for (int i = 0; i < 52; ++i) expected[static_cast<size_t>(i)] = i;
            EXPECT_EQ(ids, expected) << seed << " " << trueRandom;
        }
    }
}

TEST(Randomize, DrawsOncePerPositionOrAtMostTenTimesWhileAvoidingNeighbours) {
    {
        Deck deck;
        CountingRandom random;
        ControlTools::Randomize(deck.order, true, random);
        // The first swap, then one draw for each of positions 50..1: 51 swaps.
        ASSERT_EQ(random.bounds.size(), 51u);
        EXPECT_EQ(random.bounds.front(), 52);
        // The bound is the position plus one: k = 1 is position 50 with bound 51, and k = 50 is
        // position 1 with bound 2.
        for (size_t k = 1; k < random.bounds.size(); ++k)
            EXPECT_EQ(random.bounds[k], static_cast<int>(52 - k));
    }
    {
        // Always drawing 0 can never satisfy the rule at every position: ten tries, then accept.
        Deck deck;
        CountingRandom random(0);
        ControlTools::Randomize(deck.order, false, random);
        // Each position draws with its own bound, so counting draws by bound counts the tries per
        // position. The size of 53 makes 52 a valid index.
        std::vector<int> perBound(53, 0);
        for (int bound : random.bounds) ++perBound[static_cast<size_t>(bound)];
        EXPECT_EQ(perBound[52], 1);
        for (int bound = 2; bound <= 51; ++bound)
            EXPECT_LE(perBound[static_cast<size_t>(bound)], 10) << bound;
    }
    {
        // A fair source: neighbours in the deal order rarely share rank or suit.
        int sharing = 0;
        for (std::uint64_t seed = 1; seed <= 50; ++seed) {
            Deck deck;
            SeededRandom random(seed);
            ControlTools::Randomize(deck.order, false, random);
            // Starts at 1, so the pair of positions 0 and 1 is left out and each deal gives 50
            // pairs. A pair counts once even if both tests hold.
            for (size_t i = 1; i < 51; ++i)
                sharing += deck.order[i]->Suit == deck.order[i + 1]->Suit ||
                           deck.order[i]->Value == deck.order[i + 1]->Value;
        }
        // Out of 50 deals of 50 pairs, 2500 in all, under 2 percent may share. A plain shuffle
        // would give about 15 in 51, some 735 pairs.
        EXPECT_LT(sharing, 50);
    }
}

TEST(Randomize, ASeedGivesTheSameDealEverywhere) {
    SeededRandom first(2024);
    EXPECT_EQ(first.NextU64(), SeededRandom(2024).NextU64());
    Deck deck;
    // A fresh generator, because first has already given out a number and would shuffle from a
    // later point in its sequence.
    SeededRandom random(2024);
    ControlTools::Randomize(deck.order, false, random);
    // Pinned: a change here changes every seeded deal and replay script.
    const std::vector<int> golden{39, 36, 44, 4,  49, 12, 13, 38, 50, 26, 19, 35, 0,  24, 29, 48, 14, 5,
                                  15, 42, 30, 10, 20, 47, 3,  32, 2,  33, 17, 40, 7,  27, 51, 37, 9,  34,
                                  23, 1,  18, 41, 16, 31, 46, 21, 28, 22, 6,  43, 11, 25, 8,  45};
    EXPECT_EQ(deck.Ids(), golden);
}

TEST(DragThreshold, IsATenthOfTheDensityRoundedUpAndLogged) {
    struct Case {
        float dpi;
        // 160 / 10 is 16 exactly, while 96.5 / 10 is 9.65 and goes up to 10. The logged line shows
        // the density unrounded.
        float threshold;
        const char* line;
    } cases[] = {{160, 16, "pi: 160 ,threshold : 16"}, {96.5f, 10, "pi: 96.5 ,threshold : 10"}};
    engine::Engine engine(engine::EngineConfig::Headless(720, 1280));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        engine.GetPlatform().SetDpi(c.dpi);
        std::vector<std::string> lines;
        // Set only after the density is in place, so lines holds just what the call below logs;
        // the comparison then also fails on an extra line.
        engine::Log::SetSink([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        ControlTools::SetDragThresholdAndFrameRate(engine, 60);
        // The sink refers to this round's lines, so it is taken out before they go out of scope.
        engine::Log::SetSink(nullptr);
        EXPECT_FLOAT_EQ(engine.GetInput().dragThreshold, c.threshold);
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
}

TEST(SeededRandomTest, StaysInRangeAndCoversIt) {
    SeededRandom random(5);
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 7000; ++i) {
        const int v = random.Next(7);
        // These two stop the test before a value out of range could index past the seven counters.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        ++seen[static_cast<size_t>(v)];
    }
    // 7000 draws over 7 values average 1000 each, with a standard deviation near 29, so 150 is
    // about five of them. The fixed seed makes each run count the same.
    for (int count : seen) EXPECT_NEAR(count, 1000, 150);
    EXPECT_EQ(random.Next(1), 0);
    // An empty range has no valid value to give, and the answer is still 0.
    EXPECT_EQ(random.Next(0), 0);
}

}  // namespace
