// SPDX-License-Identifier: MIT
// Playing the presented table with the pointer at screen positions: the pictures, shadows and
// effects of the templates must not get in the way of picking and dropping cards.
#include <gtest/gtest.h>

#include "PresentedTable.h"
#include "engine/ParticleBurst.h"
#include "view/CardCollectParticle.h"
#include "view/RectTransTools.h"

namespace brimlow {
namespace {

using engine::Vec2;
using test::Describe;
using test::PresentedTable;

Vec2 Centre(const engine::Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}
// The visible strip at the top of a card, which fanning leaves uncovered.
Vec2 Grip(const engine::Rect& r) {
    return {r.x + r.w / 2, r.y + 10};
}

class PresentedPlayTest : public ::testing::TestWithParam<Vec2> {};

TEST_P(PresentedPlayTest, DraggingByScreenPositionsIsAcceptedOrRefusedByTheRules) {
    const Vec2 screen = GetParam();
    PresentedTable t(false, static_cast<int>(screen.x), static_cast<int>(screen.y));
    t.Deal(5);
    t.Arrange({{0, "#4D 8H"}, {1, "9S"}, {2, "9C 8D"}, {3, "KH"}, {14, "#KC"}});

    // The eight of hearts onto the nine of spades: accepted.
    t.Drag(Grip(t.Item("8H").ScreenRect()), Centre(t.Item("9S").ScreenRect()));
    EXPECT_EQ(Describe(*t.game.GetStack(1)), "9S 8H");
    t.engine->RunFor(0.6);
    EXPECT_EQ(t.Item("8H").GetPosition(), t.Pile(1).GetCardPosition(t.C("8H"), SpacingDirection::Down));
    EXPECT_TRUE(t.Item("4D").ShowsFront()) << "the uncovered card turned face up";

    // The eight of diamonds onto the king of hearts: refused, it slides home.
    const Vec2 home = t.Item("8D").GetPosition();
    t.Drag(Grip(t.Item("8D").ScreenRect()), Centre(t.Item("KH").ScreenRect()));
    t.engine->RunFor(0.6);
    EXPECT_EQ(Describe(*t.game.GetStack(2)), "9C 8D");
    EXPECT_EQ(Describe(*t.game.GetStack(3)), "KH");
    EXPECT_EQ(t.Item("8D").GetPosition(), home);

    // A press on the stock (through the screen-to-table conversion) deals from it.
    const Vec2 stock = Centre(t.Pile(14).ScreenRect());
    EXPECT_TRUE(RectTransTools::RectangleContainsScreenPoint(t.Pile(14).Obj(), stock));
    t.engine->GetInput().InjectPointerDown(stock);
    t.engine->StepFrames(1);
    t.engine->GetInput().InjectPointerUp(stock);
    t.engine->RunFor(0.6);
    EXPECT_TRUE(t.game.GetStack(14)->IsEmpty());
    EXPECT_EQ(Describe(*t.game.GetStack(11)), "KC");
}

// The design size, a tall phone and the default window: hits follow the canvas scale.
INSTANTIATE_TEST_SUITE_P(Screens, PresentedPlayTest,
                         ::testing::Values(Vec2{720, 1280}, Vec2{1080, 2340}, Vec2{540, 960}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

TEST(PresentedEffectsTest, TheFoundationBurstPlaysOverItsFoundationAboveTheCards) {
    PresentedTable t;
    t.Arrange({{7, "AH"}});
    t.views->ShowCollectParticle(7, 2);
    CardCollectParticle* effect = t.effects->Effect(7);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->GetSuitParticle(2)->IsPlaying());
    EXPECT_FALSE(effect->GetSuitParticle(1)->IsPlaying());
    const engine::Rect pile = t.Pile(7).ScreenRect();
    const engine::Rect burst = engine::Canvas::ScreenRect(effect->Obj());
    EXPECT_NEAR(Centre(burst).x, pile.x + pile.w / 2, 1);
    EXPECT_LT(Centre(burst).y, pile.y + pile.h / 2) << "centred on the card art at the top of the pile rect";
    EXPECT_GT(effect->Obj().Parent()->GetSiblingIndex(), t.views->CardsContainer().GetSiblingIndex());
    EXPECT_EQ(t.effects->Effect(6), nullptr);
    t.views->ShowCollectParticle(12, 1);  // not a foundation: nothing
    t.views->HideCollectParticles();
    EXPECT_FALSE(effect->GetSuitParticle(2)->IsPlaying());
}

}  // namespace
}  // namespace brimlow
