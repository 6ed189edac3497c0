// SPDX-License-Identifier: MIT
// What the player sees after a deal, checked by sampling the headless screenshot at the places
// the layout computes (independently of the views), in both handednesses.
#include <gtest/gtest.h>

#include <cmath>

#include "PresentedTable.h"

namespace brimlow {
namespace {

using test::Picture;
using test::PresentedTable;

struct Region {
    float x, y, w, h;
};

// The card-art rectangle of a pile (its bottom card) on a 720 x 1280 screen, where one table
// unit is one pixel and table y grows upwards from the top edge.
Region PileArt(const KlondikeLayout& layout, int pile, float down = 0) {
    const PilePlacement& p = layout.piles[static_cast<size_t>(pile)];
    return {p.position.x, -p.position.y + down, layout.cardWidth, CARD_ART_HEIGHT * layout.cardScale};
}

// The middle of a region, away from the rounded corners and borders.
Region Inner(Region r, float margin = 12) {
    return {r.x + margin, r.y + margin, r.w - 2 * margin, r.h - 2 * margin};
}

float Bright(const Picture& p, Region r) {
    return p.Brightness(r.x, r.y, r.w, r.h);
}
float White(const Picture& p, Region r) {
    return p.WhiteShare(r.x, r.y, r.w, r.h);
}

class TablePictureTest : public ::testing::TestWithParam<bool> {};

TEST_P(TablePictureTest, ADealShowsTheTableauTheStockAndEmptyFoundationsWhereTheLayoutPutsThem) {
    const bool leftHand = GetParam();
    PresentedTable t(leftHand);
    const KlondikeLayout layout = Klondike::ComputeLayout(720, {0, 0, 10, 0}, false, leftHand);
    const Picture before(t.Shot(leftHand ? "empty_left" : "empty_right"));
    t.Deal(11);
    const Picture after(t.Shot(leftHand ? "dealt_left" : "dealt_right"));
    ASSERT_TRUE(before.Ok() && after.Ok());

    // Seven tableau piles: i face-down cards fanned by 20, then a face-up card on top.
    for (int i = 0; i <= 6; ++i) {
        const Region card = PileArt(layout, i, 20.f * i);
        // A front is mostly white paper, even under a court picture (over a quarter of it); a
        // back shows white only at its rim, an outline none at all.
        EXPECT_GT(White(after, Inner(card)), 0.24) << "pile " << i << ": the face-up top card's front";
        EXPECT_LT(Bright(before, Inner(card)), 150) << "pile " << i << ": before the deal only its outline";
        if (i > 0) {
            const Region back = {card.x + 12, PileArt(layout, i).y + 8, card.w - 24, 8};
            EXPECT_GT(std::fabs(Bright(after, back) - Bright(before, back)), 12)
                << "pile " << i << ": the strip of a face-down card";
            EXPECT_LT(White(after, back), 0.2) << "pile " << i << ": a back, not a front";
        }
    }
    // The stock holds the other 24 cards face down.
    const Region stock = Inner(PileArt(layout, Klondike::STOCK));
    EXPECT_GT(std::fabs(Bright(after, stock) - Bright(before, stock)), 12) << "the stock shows a back";
    EXPECT_LT(White(after, stock), 0.2) << "a back, not a front";
    // Foundations and waste are still empty: nothing there changed, and the foundations'
    // outlines (a faint card with an A) stand out from the felt between the two rows.
    for (int f = Klondike::FOUNDATION_FIRST; f <= Klondike::FOUNDATION_LAST; ++f) {
        const Region art = PileArt(layout, f);
        const Region r = Inner(art);
        const Region felt = {art.x, art.y + art.h + 4, art.w, 16};
        EXPECT_NEAR(Bright(after, r), Bright(before, r), 1.0) << "foundation " << f;
        EXPECT_GT(std::fabs(Bright(after, r) - Bright(after, felt)), 4) << "foundation " << f << " outline";
    }
    const Region waste = Inner(PileArt(layout, Klondike::WASTE_NEWEST));
    EXPECT_NEAR(Bright(after, waste), Bright(before, waste), 1.0);

    // Handedness: the stock's corner of the top row holds the back, the other corner a foundation.
    const Region topLeft = Inner({5, 24, 97, 130}), topRight = Inner({618, 24, 97, 130});
    const Region& stockCorner = leftHand ? topLeft : topRight;
    const Region& foundationCorner = leftHand ? topRight : topLeft;
    EXPECT_GT(std::fabs(Bright(after, stockCorner) - Bright(before, stockCorner)), 12);
    EXPECT_NEAR(Bright(after, foundationCorner), Bright(before, foundationCorner), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Handedness, TablePictureTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "LeftHanded" : "RightHanded"; });

}  // namespace
}  // namespace brimlow
