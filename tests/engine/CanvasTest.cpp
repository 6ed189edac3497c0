// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

// Checks where objects land on the screen: the canvas scale, anchors, pivots, nested scale and
// rotation, and the conversion of points in both directions. Layout values count in canvas units
// with y up, while screen rectangles count in pixels from the top left with y down, so the
// expected numbers include that flip. The CanvasLayout tests share a 540 x 960 screen, where one
// unit is 0.75 pixels and the centre is at (270, 480). Rectangles are compared field by field with
// a small tolerance because the results are floats.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

// The reference size is 720 x 1280 units. A match of 0 uses the width ratio alone and 1 the height
// ratio, so 1080 x 2340 gives 1.5 or about 1.83. A match of 0.5 takes the geometric mean: for 1536
// x 2048 the ratios are about 2.133 and 1.6, and the factor is about 1.848.
TEST(CanvasTest, ScaleFactorFollowsTheScreen) {
    struct Case {
        int w, h;
        float match;
        float expected;
    } cases[] = {
        {720, 1280, 0, 1.f},
        {540, 960, 0, 0.75f},
        {1080, 1920, 0, 1.5f},
        {1080, 2340, 0, 1.5f},
        {1080, 2340, 1, 2340.f / 1280.f},
        {1536, 2048, 0.5f, std::sqrt((1536.f / 720.f) * (2048.f / 1280.f))},
    };
    for (const Case& c : cases) {
        Engine engine(EngineConfig::Headless(c.w, c.h));
        Object& root = engine.GetScene().CreateObject("canvas");
        auto& canvas = root.AddComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // The canvas size is in units, so multiplying by the factor has to give back the screen
        // width in pixels.
        EXPECT_NEAR(canvas.Size().x * canvas.ScaleFactor(), static_cast<float>(c.w), 1e-2f);
        // The canvas object spans the screen.
        ExpectRect(Canvas::ScreenRect(root), {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)});
    }
}

class CanvasLayout : public ::testing::Test {
protected:
    // The engine has to be declared first, because the scene and the root object below are taken
    // from it during construction.
    Engine engine{EngineConfig::Headless(540, 960)};
    Scene& scene = engine.GetScene();
    Object& root = [this]() -> Object& {
        Object& o = scene.CreateObject("canvas");
        o.AddComponent<Canvas>();  // 720 x 1280 units, 0.75 px per unit
        return o;
    }();
    // Without a parent argument the object goes under the canvas, not to the top of the scene, so
    // it is laid out in canvas units.
    Object& Make(Object* parent = nullptr) { return scene.CreateObject("o", parent ? parent : &root); }
};

TEST_F(CanvasLayout, AnchorsPivotAndPositionPlaceTheRect) {
    Object& centred = Make();
    centred.Transform().sizeDelta = {100, 50};
    centred.Transform().anchoredPosition = {10, 20};  // y up: 20 units above the centre
    // The centre is at 270 + 10 * 0.75 = 277.5 and 480 - 20 * 0.75 = 465. Half of the 75 x 37.5
    // pixel size is taken off to get the top left corner.
    ExpectRect(Canvas::ScreenRect(centred), {240, 446.25f, 75, 37.5f});

    Object& topLeft = Make();
    // With y up, {0, 1} is the top left corner. Using it for both anchor and pivot puts the
    // object's corner exactly on the canvas corner. The size was not set, and the default of 100 x
    // 100 units gives 75 pixels.
    topLeft.Transform().anchorMin = topLeft.Transform().anchorMax = {0, 1};
    topLeft.Transform().pivot = {0, 1};
    ExpectRect(Canvas::ScreenRect(topLeft), {0, 0, 75, 75});

    Object& stretched = Make();
    stretched.Transform().Stretch();
    // On a stretched object sizeDelta is added to the parent's size: 720 - 20 = 700 and 1280 - 40
    // = 1240. The difference is split evenly between both sides, so the left margin is 10 units or
    // 7.5 pixels.
    stretched.Transform().sizeDelta = {-20, -40};
    EXPECT_EQ(stretched.Transform().Size(), (Vec2{700, 1240}));
    ExpectRect(Canvas::ScreenRect(stretched), {7.5f, 15, 525, 930});

    // A child anchored to the bottom-right corner of the stretched rect.
    Object& corner = Make(&stretched);
    corner.Transform().anchorMin = corner.Transform().anchorMax = {1, 0};
    corner.Transform().pivot = {1, 0};
    corner.Transform().sizeDelta = {40, 40};
    // The parent's right edge is at 7.5 + 525 = 532.5 and its bottom at 15 + 930 = 945; the
    // child's 30 pixels are taken off both.
    ExpectRect(Canvas::ScreenRect(corner), {502.5f, 915, 30, 30});
}

TEST_F(CanvasLayout, ScaleAndRotationApplyDownTheTree) {
    Object& parent = Make();
    parent.Transform().anchoredPosition = {100, 0};
    parent.Transform().localScale = {2, 2};
    Object& child = Make(&parent);
    child.Transform().anchoredPosition = {10, 0};
    child.Transform().sizeDelta = {20, 20};
    // Centre x: 270 + (100 + 2 * 10) * 0.75; size 20 * 2 * 0.75.
    ExpectRect(Canvas::ScreenRect(child), {360 - 15, 480 - 15, 30, 30});

    Object& turned = Make();
    turned.Transform().sizeDelta = {100, 40};
    turned.Transform().localRotation = 90;
    // The result is the upright box around the turned object, so 100 x 40 units become 40 wide and
    // 100 high, or 30 x 75 pixels.
    ExpectRect(Canvas::ScreenRect(turned), {270 - 15, 480 - 37.5f, 30, 75});
}

TEST_F(CanvasLayout, ScreenAndCanvasPointsConvertBothWays) {
    Object& o = Make();
    o.Transform().anchoredPosition = {-120, 300};
    o.Transform().localRotation = 30;
    o.Transform().localScale = {1.5f, 0.5f};
    // The local origin is the object's pivot, so its own rotation and scale do not move it and
    // only the anchored position counts.
    Vec2 centre = Canvas::CanvasToScreen({0, 0}, o);
    EXPECT_NEAR(centre.x, 270 - 90, 1e-3f);
    EXPECT_NEAR(centre.y, 480 - 225, 1e-3f);
    // Rotation combined with unequal scales makes the order of steps matter, so the way back has
    // to undo them in exactly the reverse order.
    for (Vec2 local : {Vec2{0, 0}, Vec2{10, -5}, Vec2{-33, 71}}) {
        Vec2 back = Canvas::ScreenToCanvas(Canvas::CanvasToScreen(local, o), o);
        EXPECT_NEAR(back.x, local.x, 1e-3f);
        EXPECT_NEAR(back.y, local.y, 1e-3f);
    }
    // Relative to the canvas itself: a screen point maps to units from the screen centre.
    Vec2 p = Canvas::ScreenToCanvas({0, 0}, root);
    EXPECT_NEAR(p.x, -360, 1e-3f);
    EXPECT_NEAR(p.y, 640, 1e-3f);
}

TEST_F(CanvasLayout, ReparentingCanKeepTheScreenPosition) {
    Object& card = Make();
    card.Transform().anchoredPosition = {100, -200};
    Object& layer = Make();
    layer.Transform().anchoredPosition = {-50, 50};
    layer.Transform().localScale = {2, 2};
    Vec2 before = Canvas::CanvasToScreen({0, 0}, card);
    ASSERT_TRUE(card.SetParent(&layer, true));
    Vec2 after = Canvas::CanvasToScreen({0, 0}, card);
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    // The position is worked out anew in the layer's space: the card is 100 + 50 = 150 units right
    // of the layer, and the layer's scale of 2 halves that to 75.
    EXPECT_NEAR(card.Transform().anchoredPosition.x, 75, 1e-3f);
    // Without it the anchored values stay and the card moves with its new parent.
    ASSERT_TRUE(card.SetParent(&root));
    EXPECT_NEAR(card.Transform().anchoredPosition.x, 75, 1e-3f);
}

TEST(CanvasTest, RootsWithoutCanvasUsePixels) {
    Engine engine(EngineConfig::Headless(200, 100));
    Object& o = engine.GetScene().CreateObject("o");
    o.Transform().sizeDelta = {20, 10};
    // Without a canvas one unit is one pixel. The object is centred at (100, 50), so its corner is
    // at (90, 45).
    ExpectRect(Canvas::ScreenRect(o), {90, 45, 20, 10});
    // Even a zero scale does not break the conversion.
    o.Transform().localScale = {0, 0};
    // A zero scale has no inverse, and dividing by it would give infinity or NaN. The point only
    // has to be finite; its value is left open.
    Vec2 p = Canvas::ScreenToCanvas({5, 5}, o);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
