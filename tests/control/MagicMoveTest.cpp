// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "control/MagicMove.h"
#include "engine/Animator.h"
#include "engine/RectTransform.h"

namespace {

using brimlow::MagicMove;

// Plays one effect twice on the fixture's engine and checks its place, its animation state and the
// moment its callback runs. The second play reuses the same object after it has hidden itself, so
// it also proves that the first left nothing behind.
class MagicMoveTest : public controltest::ControlTest {};

TEST_F(MagicMoveTest, TheEffectSitsByTheCardPlaysOpenThenCallsBackAndHides) {
    MagicMove& magic = MagicMove::Create(*views->GetObject().Parent());
    int called = 0;
    magic.PlayAnim({100, 200}, [&called] { ++called; });
    const engine::Vec2 size = magic.GetObject().Transform().Size();
    // For a size of 80 by 60, the card at {100, 200} puts the effect at {33, 267}.
    EXPECT_EQ(magic.GetObject().Transform().anchoredPosition,
              (engine::Vec2{100 - size.x + 13, 200 + size.y * 0.5f + 37}));
    EXPECT_TRUE(magic.GetObject().IsActiveSelf());
    EXPECT_EQ(magic.GetAnimator().CurrentState(), MagicMove::ANIM_OPEN);

    // After exactly the open length the callback is still pending; the extra 0.2 lets it run.
    engine->RunFor(MagicMove::OPEN_LENGTH);
    EXPECT_EQ(called, 0);
    engine->RunFor(0.2);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(magic.GetObject().IsActiveSelf());

    // It can be played again from the start.
    magic.PlayAnim({0, 0}, [&called] { ++called; });
    engine->RunFor(MagicMove::OPEN_LENGTH + 0.2);
    EXPECT_EQ(called, 2);
}

}  // namespace
