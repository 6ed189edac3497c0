// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "control/HintCards.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "game/MsgType.h"

namespace {

using brimlow::MsgType;

class HintCardsTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A finished move, so the table is in play.
        game->PressStock();
        ASSERT_TRUE(Settle());
    }
};

TEST_F(HintCardsTest, ACardHintGlidesForASecondAndEndsThreeTenthsLater) {
    // The ace of clubs on pile 0 can go home: rule 3, a card hint.
    Arrange({{0, {0}}, {1, {12}}, {14, Range(13, 20)}}, {0, 12});
    Post(MsgType::Game_Hint);
    ASSERT_TRUE(manager->IsHint());
    brimlow::HintCards* hint = manager->CurrentHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->CardsTrans().IsActiveSelf());
    EXPECT_EQ(hint->CardsTrans().Children().size(), 1u);
    engine->RunFor(1.1);
    EXPECT_EQ(hint->GetObject().Transform().anchoredPosition, views->GetStackView(7)->GetHintCardPosition());
    EXPECT_TRUE(manager->IsHint());
    engine->RunFor(0.3);
    EXPECT_FALSE(manager->IsHint());
    EXPECT_EQ(manager->CurrentHint(), nullptr);
    // Pressing again while one is shown does nothing.
    Post(MsgType::Game_Hint);
    brimlow::HintCards* second = manager->CurrentHint();
    Post(MsgType::Game_Hint);
    EXPECT_EQ(manager->CurrentHint(), second);
}

TEST_F(HintCardsTest, AStockHintEndsAfterItsPulseOrAtOnceWhenAPressHidesIt) {
    // Nothing to move, cards to deal: rule 5, the stock hint.
    Arrange({{0, {12}}, {14, Range(13, 20)}}, {12});
    Post(MsgType::Game_Hint);
    ASSERT_TRUE(manager->IsHint());
    engine->RunFor(brimlow::HintCards::STOCK_ANIM_LENGTH + brimlow::HintCards::END_WAIT + 0.1);
    EXPECT_FALSE(manager->IsHint());

    // A press on the felt finishes no move, but hides the pulse, which can then never end.
    Post(MsgType::Game_Hint);
    engine->RunFor(0.5);
    ASSERT_NE(manager->CurrentHint(), nullptr);
    engine->GetInput().InjectPointerDown({360, 1270});
    engine->StepFrames(1);
    engine->GetInput().InjectPointerUp({360, 1270});
    engine->StepFrames(1);
    EXPECT_FALSE(manager->IsHint());
    EXPECT_EQ(manager->CurrentHint(), nullptr);
    // The hint key works again at once.
    Post(MsgType::Game_Hint);
    EXPECT_TRUE(manager->IsHint());
    EXPECT_NE(manager->CurrentHint(), nullptr);
}

}  // namespace
