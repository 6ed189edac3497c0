// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/Klondike.h"

namespace brimlow {
namespace {

// Pins the geometry of the card table: card size, gaps and the places of piles 0 to 14 in
// portrait, left-handed portrait and landscape. Four tests ask the static ComputeLayout, which
// needs no table, and compare its result with positions worked out by hand. The other two size the
// cards through a Klondike object, where SetUpCardWidth has to run first because it sets the
// shared Card::width. Piles 0 to 6 are the tableau, 7 to 10 the foundations, 11 to 13 the waste
// and 14 the stock.
TEST(LayoutTest, PortraitRightHandedOnTheDesignWidth) {
    const auto layout = Klondike::ComputeLayout(720, {0, 0, 10, 0}, false, false);
    // Seven cards and eight gaps of 5 share the width: (720 - 40) / 7 = 97.14, cut to 97.
    EXPECT_EQ(layout.cardWidth, 97);
    EXPECT_FLOAT_EQ(layout.cardScale, 97.0f / 96.0f);
    EXPECT_FLOAT_EQ(layout.cardHeight, 145.5f);
    EXPECT_EQ(layout.gap, 5);
    EXPECT_EQ(layout.margin, 5);
    const auto& p = layout.piles;
    // 618 = 720 - 97 - 5 is measured from the right edge. Column 6 starts at 5 + 6 * 102 = 617,
    // one unit off, because the gap 41 / 8 is cut to 5.
    EXPECT_EQ(p[14].position, (engine::Vec2{618, -24}));
    EXPECT_EQ(p[14].style, StackStyle::Main);
    EXPECT_EQ(p[11].position, (engine::Vec2{618 - 112, -24}));
    // The waste piles overlap: each further one shows 97 / 2.5 = 38.8 of its width to the left.
    EXPECT_FLOAT_EQ(p[12].position.x, 618 - 112 - 97 / 2.5f);
    EXPECT_FLOAT_EQ(p[13].position.x, 618 - 112 - 2 * (97 / 2.5f));
    EXPECT_EQ(p[11].style, StackStyle::Discard);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p[7 + i].position, (engine::Vec2{5.0f + 102.0f * static_cast<float>(i), -24}));
        EXPECT_EQ(p[7 + i].style, StackStyle::Foudation);
    }
    for (int i = 0; i < 7; ++i) {
        // One card height and 18 more below the top row: -24 - 145.5 - 18 = -187.5.
        EXPECT_EQ(p[static_cast<size_t>(i)].position,
                  (engine::Vec2{5.0f + 102.0f * static_cast<float>(i), -187.5f}));
        EXPECT_EQ(p[static_cast<size_t>(i)].style, StackStyle::Tableau);
    }
    EXPECT_EQ(layout.dealPosition, p[14].position);
}

TEST(LayoutTest, LeftHandedMirrorsTheTopRowOnly) {
    const auto right = Klondike::ComputeLayout(720, {0, 0, 10, 0}, false, false);
    const auto left = Klondike::ComputeLayout(720, {0, 0, 10, 0}, false, true);
    EXPECT_EQ(left.piles[14].position, (engine::Vec2{5, -24}));
    // The 15 between stock and waste is the same as on the right-handed side, where 112 = 97 + 15.
    EXPECT_EQ(left.piles[13].position.x, 5 + 97 + 15);
    EXPECT_LT(left.piles[13].position.x, left.piles[12].position.x);
    EXPECT_LT(left.piles[12].position.x, left.piles[11].position.x)
        << "pile 11 stays the rightmost waste pile";
    EXPECT_EQ(left.piles[7].position.x, 618);
    EXPECT_EQ(left.piles[10].position.x, 618 - 3 * 102);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(left.piles[static_cast<size_t>(i)].position, right.piles[static_cast<size_t>(i)].position);
}

TEST(LayoutTest, GapNeverExceedsAFifthOfTheCardWidth) {
    for (int width : {720, 960, 1500, 4000}) {
        const auto layout = Klondike::ComputeLayout(width, {0, 0, 10, 0}, false, false);
        // The cap is cut to a whole number too: at 720 it is 97 / 5 = 19.
        EXPECT_LE(layout.gap, static_cast<int>(layout.cardWidth / 5)) << width;
        EXPECT_GE(layout.gap, 0);
    }
}

TEST(LayoutTest, CardWidthAndGapOfTheGame) {
    // A table without views has the design width: 720 in portrait, 1280 in landscape.
    struct Case {
        bool landscape;
        int cards, divider;
        float cardWidth;
        int gap;
    };
    const Case cases[] = {
        {false, 7, 8, 97, 5},    // (720 - 7 * 97) / 8
        {true, 7, 8, 93, 18},    // (1280 - 7 * 93) / 8 = 78, capped at a fifth of 93
        {false, 1, 1, 97, 19},   // a wide free strip is capped too
        {false, 8, 1, 97, -56},  // more cards than the width holds: nothing is free
    };
    engine::Log::SetEnabled(false);
    Klondike game;
    game.Init();
    game.SetBorderOffset({0, 0, 10, 0});
    for (const Case& c : cases) {
        // Has to come before the spacing call, which is given no card width and works from the one
        // set here.
        game.SetUpCardWidth(c.landscape, 7, 13, 5);
        EXPECT_EQ(Card::width, c.cardWidth);
        EXPECT_EQ(game.SetUpHorizontalSpacing(c.landscape, c.cards, c.divider), c.gap)
            << c.landscape << " " << c.cards << "/" << c.divider;
    }
}

TEST(LayoutTest, CardSizeIsLoggedInItsShortestForm) {
    Klondike game;
    game.Init();
    std::vector<std::string> lines;
    const engine::LogLevel level = engine::Log::MinLevel();
    // Set after Init, so that the exact comparison below sees just the lines of SetUpCardWidth.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    engine::Log::SetEnabled(true);
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    game.SetUpCardWidth(false, 7, 13, 5);
    // The sink writes to a local vector, so it must be gone before the test returns.
    engine::Log::SetSink(nullptr);
    engine::Log::SetMinLevel(level);
    engine::Log::SetEnabled(false);
    // The scale is 97 / 96 with just enough digits to read back as the same float; six fixed
    // decimals would give 1.010417.
    EXPECT_EQ(lines, (std::vector<std::string>{"width : 720", "Card.width : 97", "scale : 1.0104166",
                                               "height : 145.5"}));
}

TEST(LayoutTest, Landscape) {
    const auto layout = Klondike::ComputeLayout(1280, {0, 0, 10, 0}, true, true);
    // 13 cards and 14 gaps of 5: (1280 - 70) / 13 = 93.
    EXPECT_EQ(layout.cardWidth, 93);
    const float h = 93.0f / 96.0f * 144.0f;
    // The free strip gives 629 / 8 = 78, so the cap of 93 / 5 = 18 wins.
    const int d = std::min(static_cast<int>(1280 - 93 * 7) / 8, 93 / 5);
    // The tableau block: 651 for the cards and 108 for six gaps, 759 in all.
    const int T = static_cast<int>(7 * 93 + 6 * d);
    // A quarter of what the tableau leaves free, 521 / 4 = 130, is the middle line of each side
    // column.
    const int q = (1280 - T) / 4;
    const auto& p = layout.piles;
    // x is 1280 - 46 - 130 = 1104 and y is -10 - 279 = -289, with the half card width cut to 46.
    EXPECT_EQ(p[14].position, (engine::Vec2{static_cast<float>(1280 - 93 / 2 - q),
                                            static_cast<float>(static_cast<int>(-10 - 2 * h))}));
    EXPECT_FLOAT_EQ(p[12].position.x, p[14].position.x);
    // Larger y is higher up, so the waste stands above the stock in the same column, at 139.5 -
    // 289 + 30 = -119.5.
    EXPECT_FLOAT_EQ(p[11].position.y, h + p[14].position.y + 30);
    EXPECT_EQ(p[7].position, (engine::Vec2{static_cast<float>(q - 93 / 2), -10}));
    EXPECT_FLOAT_EQ(p[8].position.y, -10 - (h + 8));
    EXPECT_EQ(p[3].position.y, -10);
}

}  // namespace
}  // namespace brimlow
