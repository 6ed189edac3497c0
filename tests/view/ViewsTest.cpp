// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "HeadlessTable.h"

namespace brimlow {
namespace {

using test::HeadlessTable;

TEST(ShareDataTest, ReferenceSizeFromTheScreen) {
    struct Case {
        int width, height, refWidth, refHeight;
        float ratio;
    };
    // The reference is never smaller than 720 by 1280; the longer side of the screen's shape
    // stretches it. At 1080 by 2340 the width stays 720 and the height becomes 720 * 2340 / 1080 =
    // 1560. At 1536 by 2048 the height stays 1280 and the width becomes 960. In each row the ratio
    // equals the reference height over the real screen height, in landscape too.
    const Case cases[] = {
        {720, 1280, 720, 1280, 1.0f},
        {1080, 2340, 720, 1560, 720.0f / 1080},
        {1536, 2048, 960, 1280, 960.0f / 1536},
        {1920, 1080, 720, 1280, 1280.0f / 1080},  // landscape measures as portrait
        {540, 960, 720, 1280, 720.0f / 540},
    };
    engine::Log::SetEnabled(false);
    for (const Case& c : cases) {
        // The reference is static state reached through ShareData, so it is cleared before each
        // engine is built and once more after the loop. Otherwise one screen's size could carry
        // over into the next case or another test.
        ShareData::ResetReference();
        engine::Engine engine(engine::EngineConfig::Headless(c.width, c.height));
        EXPECT_EQ(ShareData::GetRefWidth(), c.refWidth) << c.width << "x" << c.height;
        EXPECT_EQ(ShareData::GetRefHeight(), c.refHeight) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(ShareData::GetScaleRadio(), c.ratio) << c.width << "x" << c.height;
    }
    ShareData::ResetReference();
}

TEST(ViewsTest, RegistryAndCreation) {
    HeadlessTable t;
    EXPECT_EQ(ShareData::GetCardItems().size(), 52u);
    EXPECT_EQ(ShareData::GetStackItems().size(), 15u);
    // Ids start at 0, so 52 and 15 are the first ones past the end, and looking them up must give
    // null.
    EXPECT_EQ(ShareData::GetCardItem(52), nullptr);
    EXPECT_EQ(ShareData::GetStackItem(15), nullptr);
    EXPECT_EQ(ShareData::GetCard(51), t.game.GetCard(51));
    EXPECT_EQ(t.Item(24).Obj().name, "[Card 24, 2, 12]");
    EXPECT_EQ(t.Item(24).GetFrontSpriteName(), "poker_s01_heart_12");
    EXPECT_EQ(t.Pile(3).Obj().name, "[Stack 3]");
    EXPECT_EQ(t.Pile(3).GetSpacingDirection(), SpacingDirection::Down);
    EXPECT_EQ(t.Pile(11).GetSpacingDirection(), SpacingDirection::None);
    // The layout placed and styled every pile.
    EXPECT_EQ(t.Pile(14).GetPosition(), (engine::Vec2{618, -24}));
    EXPECT_EQ(t.Pile(14).GetStyle(), StackStyle::Main);
    EXPECT_EQ(t.game.GetDealPosition(), (engine::Vec2{618, -24}));
    EXPECT_FLOAT_EQ(t.Pile(0).GetSpacing(), 145.5f * StackItem::SPACING_RATIO);
    EXPECT_TRUE(t.Pile(0).Obj().Find("tableau")->IsActiveSelf());
    EXPECT_FALSE(t.Pile(0).Obj().Find("mainStyle")->IsActiveSelf());
    EXPECT_FALSE(t.Pile(11).Obj().Find("bg")->IsActiveSelf()) << "waste piles show no background";
    // Pile positions have y pointing up from the top edge, while screen rectangles have it
    // pointing down, so -24 becomes 24.
    const engine::Rect stock = t.Pile(14).ScreenRect();
    EXPECT_NEAR(stock.x, 618, 0.01);
    EXPECT_NEAR(stock.y, 24, 0.01);
    EXPECT_NEAR(stock.w, 97, 0.01);
    EXPECT_NEAR(stock.h, 145.5, 0.01);

    // Left-handed play mirrors the top row only.
    const engine::Vec2 tableau = t.Pile(0).GetPosition();
    // Mirroring keeps the margin: 720 - 97 - 618 = 5, so a pile at 618 goes to 5 and the reverse.
    // The hook is set before LayoutStacks so that the new layout can use its answer.
    t.hooks.leftHand = [] { return true; };
    t.game.LayoutStacks(false);
    EXPECT_EQ(t.Pile(14).GetPosition(), (engine::Vec2{5, -24}));
    EXPECT_EQ(t.Pile(7).GetPosition(), (engine::Vec2{618, -24}));
    EXPECT_EQ(t.Pile(0).GetPosition(), tableau);
    EXPECT_EQ(t.game.GetDealPosition(), (engine::Vec2{5, -24}));
}

TEST(ViewsTest, CardPositionsFanFaceDownAndFaceUpCards) {
    HeadlessTable t;
    t.Arrange({{2, "#5C #6D 9H 8S"}});
    StackItem& pile = t.Pile(2);
    const engine::Vec2 base = pile.GetPosition();
    const float spacing = pile.GetSpacing();
    // A '#' marks a face-down card. The two under the 9H take 20 units each, which gives 40; the
    // 8S lies one full spacing lower because the 9H is face up.
    EXPECT_EQ(pile.GetCardPosition(t.C("9H"), SpacingDirection::Down), (engine::Vec2{base.x, base.y - 40}));
    EXPECT_EQ(pile.GetCardPosition(t.C("8S"), SpacingDirection::Down),
              (engine::Vec2{base.x, base.y - 40 - spacing}));
    EXPECT_EQ(pile.GetCardPosition(t.C("8S"), SpacingDirection::None), base);
    EXPECT_EQ(t.Item("8S").GetPosition(), pile.GetCardPosition(t.C("8S"), SpacingDirection::Down));
    // The hint position is where the next card would land, one spacing below the 8S. An empty pile
    // has nothing to step past and returns its own position.
    EXPECT_EQ(pile.GetHintCardPosition(), (engine::Vec2{base.x, base.y - 40 - 2 * spacing}));
    EXPECT_EQ(t.Pile(4).GetHintCardPosition(), t.Pile(4).GetPosition()) << "empty pile";
    EXPECT_EQ(t.Pile(14).GetHintCardPosition(), t.Pile(14).GetPosition());
}

TEST(ViewsTest, CardStatesFollowTheClipsAndMoves) {
    HeadlessTable t;
    t.Arrange({{2, "#5C 9H"}});
    CardItem& card = t.Item("9H");
    ASSERT_EQ(card.GetState(), CardState::Idle);

    card.Shake();
    EXPECT_EQ(card.GetState(), CardState::Shake);
    EXPECT_TRUE(card.IsIdle()) << "a shaking card counts as idle";
    t.engine->RunFor(0.5);
    EXPECT_EQ(card.GetState(), CardState::Idle);

    // The two completions add different amounts, so the total shows which of them ran: 11 means
    // each ran once, while 10 would mean that the replaced move had lost its completion.
    int landed = 0;
    card.MoveTo({100, -500}, 0.3f, [&] { ++landed; });
    EXPECT_EQ(card.GetState(), CardState::Moving);
    EXPECT_EQ(card.Obj().GetSiblingIndex(), static_cast<int>(card.Obj().Parent()->Children().size()) - 1);
    card.Shake();
    card.SetFlipDownAnim();
    EXPECT_EQ(card.GetState(), CardState::Moving) << "clips wait for an idle card";
    // A second move replaces the first; the first one's completion still runs when it lands.
    card.MoveTo({200, -600}, 0.3f, [&] { landed += 10; });
    t.engine->RunFor(0.5);
    EXPECT_EQ(landed, 11);
    EXPECT_EQ(card.GetPosition(), (engine::Vec2{200, -600}));
    EXPECT_EQ(card.GetState(), CardState::Idle);

    // A flip keeps the old face until the clip ends.
    card.SetFlipDownAnim();
    EXPECT_EQ(card.GetState(), CardState::Flip);
    EXPECT_TRUE(t.C("9H").IsUp);
    t.engine->RunFor(0.5);
    EXPECT_FALSE(t.C("9H").IsUp);
    EXPECT_FALSE(card.ShowsFront());
    EXPECT_EQ(card.GetState(), CardState::Idle);

    // Clips after a flip keep the face the flip ended on; a clip plays again from its start.
    card.SetFlipUpAnim();
    t.engine->RunFor(0.5);
    // The second round shows that a clip which has already finished can start again, and that
    // neither shake turns the card back to its old face.
    for (int i = 0; i < 2; ++i) {
        card.Shake();
        EXPECT_EQ(card.GetState(), CardState::Shake);
        t.engine->RunFor(0.5);
        EXPECT_EQ(card.GetState(), CardState::Idle);
        EXPECT_TRUE(card.ShowsFront());
    }
}

TEST(ViewsTest, AClipEndingDuringAMoveLeavesTheCardMoving) {
    // A move may start while a shake or a flip still plays; its tween, not the clip, ends it.
    enum class Clip { Shake, Flip };
    for (Clip clip : {Clip::Shake, Clip::Flip}) {
        // A fresh table for each clip puts the 5C face down again, so the flip cannot affect the
        // other case.
        HeadlessTable t;
        t.Arrange({{2, "#5C 9H"}});
        CardItem& card = t.Item("5C");
        clip == Clip::Shake ? card.Shake() : card.SetFlipUpAnim();
        // The move lasts 1.0, longer than either clip. At 0.5 the clip is over but the card is
        // still travelling; at 0.5 + 0.7 = 1.2 it has landed. The flip must still have turned the
        // card and its model up, although it ended in mid-move.
        card.MoveTo({100, -500}, 1.0f, {});
        t.engine->RunFor(0.5);
        EXPECT_EQ(card.GetState(), CardState::Moving) << static_cast<int>(clip);
        EXPECT_FALSE(card.IsIdle());
        t.engine->RunFor(0.7);
        EXPECT_EQ(card.GetState(), CardState::Idle);
        EXPECT_EQ(card.ShowsFront(), clip == Clip::Flip);
        EXPECT_EQ(t.C("5C").IsUp, clip == Clip::Flip);
    }
}

TEST(ViewsTest, CardbackKeepsThePreviousBackWithoutAPicture) {
    HeadlessTable t;
    CardItem& card = t.Item(0);
    // The hook's answer decides whether a back is accepted: false makes SetCardback keep the
    // earlier name.
    card.onBackChanged = [](CardItem&, const std::string& name) { return name != "missing"; };
    card.SetCardback("poker_back_s2");
    card.SetCardback("missing");
    EXPECT_EQ(card.GetCardback(), "poker_back_s2");
}

}  // namespace
}  // namespace brimlow
