// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "view/RectTransTools.h"

namespace brimlow {
namespace {

using engine::Vec2;

// A 1080 x 1920 screen (1.5 pixels per unit) with a game root and two card-sized objects.
struct Table {
    std::unique_ptr<engine::Engine> engine;
    engine::Object* root = nullptr;
    engine::Object* card = nullptr;
    engine::Object* other = nullptr;

    Table() {
        engine::Log::SetEnabled(false);
        engine = std::make_unique<engine::Engine>(engine::EngineConfig::Headless(1080, 1920));
        engine::Scene& scene = engine->GetScene();
        engine::Object& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        root = &scene.CreateObject("GameRoot", &canvas);
        // The root fills the whole canvas, which puts its centre at screen point (540, 960).
        root->Transform().Stretch();
        root->tag = "GameRoot";
        card = &MakeCard(*root, {100, -200});
        engine::Object& box = scene.CreateObject("Box", root);
        box.Transform().anchoredPosition = {-50, 30};
        // Half scale makes a card in this box 48 x 72 units on the table, or 72 x 108 pixels on
        // the screen, while its sizeDelta stays 96 x 144.
        box.Transform().localScale = {0.5f, 0.5f};
        other = &MakeCard(box, {10, -10});
    }
    engine::Object& MakeCard(engine::Object& parent, Vec2 at) {
        engine::Object& o = engine->GetScene().CreateObject("Card", &parent);
        engine::RectTransform& t = o.Transform();
        // Anchors and pivot are both the top-left corner, so the position runs from the parent's
        // corner to the card's. Since y grows upwards, {100, -200} means 100 units right and 200
        // down.
        t.SetAnchors({0, 1}, {0, 1});
        t.pivot = {0, 1};
        t.sizeDelta = {96, 144};
        t.anchoredPosition = at;
        return o;
    }
};

TEST(RectTransToolsTest, ScreenAndTablePositionsConvertBothWays) {
    Table t;
    // The card's top-left corner: 100 units from the left, 200 down, at 1.5 px per unit.
    const engine::Rect r = RectTransTools::RectTransformToScreenSpace(*t.card);
    EXPECT_NEAR(r.x, 150, 0.01);
    EXPECT_NEAR(r.y, 300, 0.01);
    // The size scales like the position: 96 x 144 units at 1.5 pixels each give 144 x 216 pixels.
    EXPECT_NEAR(r.w, 144, 0.01);
    EXPECT_NEAR(r.h, 216, 0.01);

    // The point lies 15 pixels right of and 30 below the card's corner, which is 10 and 20 units;
    // the downward distance comes back negative.
    auto local = RectTransTools::ScreenPointToLocalPoint(*t.card, {150 + 15, 300 + 30});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 10, 0.01);
    EXPECT_NEAR(local->y, -20, 0.01) << "local space grows upwards";
    auto inRoot = RectTransTools::ScreenPointToLocalPointInGameRoot({540, 960});
    ASSERT_TRUE(inRoot);
    EXPECT_NEAR(inRoot->x, 0, 0.01);
    EXPECT_NEAR(inRoot->y, 0, 0.01) << "the root's pivot is its centre";

    // With a scale of zero the screen position has no single local counterpart, so the conversion
    // must answer with no value, and the same corner point no longer counts as inside.
    t.card->Transform().localScale = {0, 0};
    EXPECT_FALSE(RectTransTools::ScreenPointToLocalPoint(*t.card, {150, 300})) << "squashed to nothing";
    EXPECT_FALSE(RectTransTools::RectangleContainsScreenPoint(*t.card, {150, 300}));
}

TEST(RectTransToolsTest, ContainmentFollowsRotationAndScale) {
    Table t;
    // The probes sit one pixel inside two opposite corners, then ten pixels past the left edge and
    // four below the bottom edge.
    struct Case {
        Vec2 screen;
        bool inside;
    };
    // Unrotated: x 150..294, y 300..516.
    for (const Case& c :
         {Case{{151, 301}, true}, Case{{293, 515}, true}, Case{{140, 400}, false}, Case{{200, 520}, false}})
        EXPECT_EQ(RectTransTools::RectangleContainsScreenPoint(*t.card, c.screen), c.inside)
            << c.screen.x << "," << c.screen.y;
    // A quarter turn counter-clockwise about its top-left pivot lays it to the right of and
    // above that corner: x 150..366, y 156..300.
    t.card->Transform().localRotation = 90;
    // The two points swap roles: the first was outside the upright card and the second inside it,
    // so a test that ignored the rotation would fail both checks.
    EXPECT_TRUE(RectTransTools::RectangleContainsScreenPoint(*t.card, {350, 160}));
    EXPECT_FALSE(RectTransTools::RectangleContainsScreenPoint(*t.card, {200, 400}));
    // The rectangle is the box around the turned corners. The card's 216-pixel height now lies
    // along x, and its 144-pixel width rises from y = 300 to 156.
    const engine::Rect turned = RectTransTools::RectTransformToScreenSpace(*t.card);
    EXPECT_NEAR(turned.y, 156, 0.01);
    EXPECT_NEAR(turned.w, 216, 0.01);
}

TEST(RectTransToolsTest, SwitchPlacesOneObjectOverAnother) {
    Table t;
    // `other` sits in a half-size box; the position found for `card` puts it exactly there.
    Vec2 target = RectTransTools::SwitchToRectTransform(*t.other, *t.card);
    t.card->Transform().anchoredPosition = target;
    const engine::Rect a = RectTransTools::RectTransformToScreenSpace(*t.card);
    const engine::Rect b = RectTransTools::RectTransformToScreenSpace(*t.other);
    // Only the corners are compared, because the sizes differ: the card is drawn at full size and
    // `other` at half. Both pivots are top-left, so matching pivots means matching corners.
    EXPECT_NEAR(a.x, b.x, 0.01);
    EXPECT_NEAR(a.y, b.y, 0.01);

    auto inRoot = RectTransTools::SwitchToGameRootRectTransform(*t.card);
    ASSERT_TRUE(inRoot);
    // The expected value is worked out separately, from the card's screen corner through the
    // canvas conversion.
    Vec2 expected = engine::Canvas::ScreenToCanvas({a.x, a.y}, *t.root);
    EXPECT_NEAR(inRoot->x, expected.x, 0.01);
    EXPECT_NEAR(inRoot->y, expected.y, 0.01);
}

TEST(RectTransToolsTest, TheGameRootIsRememberedOnlyWhileItLives) {
    engine::Object* first = nullptr;
    {
        Table t;
        first = RectTransTools::GetGameRoot();
        EXPECT_EQ(first, t.root);
        EXPECT_NE(RectTransTools::GetGameRootCanvas(), nullptr);
        // Clearing the tag means a fresh search by tag would no longer find the root, so an
        // unchanged answer has to come from the remembered one.
        t.root->tag.clear();
        EXPECT_EQ(RectTransTools::GetGameRoot(), t.root) << "looked up once";
        t.engine->GetScene().Destroy(*t.root);
        t.engine->StepFrames(1);
        EXPECT_EQ(RectTransTools::GetGameRoot(), nullptr);
        // The object passed in still lives, so the empty answer comes from the missing game root
        // and not from the argument.
        EXPECT_FALSE(RectTransTools::SwitchToGameRootRectTransform(*t.engine->GetScene().Roots().front()));
    }
    Table again;
    EXPECT_EQ(RectTransTools::GetGameRoot(), again.root) << "a new scene's root, not the old one";
    // Dropping the engine takes its scene along. From here again.root dangles, so the result is
    // compared with null only.
    again.engine.reset();
    EXPECT_EQ(RectTransTools::GetGameRoot(), nullptr);
}

}  // namespace
}  // namespace brimlow
