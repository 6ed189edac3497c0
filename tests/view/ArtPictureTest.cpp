// SPDX-License-Identifier: MIT
#include <SDL.h>
#include <gtest/gtest.h>

#include "PresentedTable.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "view/ArtPicture.h"
#include "view/ArtScaler.h"
#include "view/ResourcesTools.h"

namespace brimlow {
namespace {

using test::PresentedTable;

TEST(ArtPictureTest, CardArtIsCopiedAtTheExactPixelsItCovers) {
    struct Case {
        int width, height;
        int cardPixelsWide;
    };
    // Cards are 97 units wide at 720 units across; the canvas scales units to pixels.
    for (const Case& c : {Case{720, 1280, 97}, Case{540, 960, 73}, Case{1080, 2340, 146}}) {
        PresentedTable t(false, c.width, c.height);
        t.Arrange({{0, "QH"}});
        const engine::Object& front = *t.Item("QH").Obj().Find("Pivot/Front");
        const ArtPicture& art = *front.GetComponent<ArtPicture>();
        EXPECT_EQ(art.ShownWidth(), c.cardPixelsWide) << c.width;
        const engine::Image& image = art.GetImage();
        ASSERT_TRUE(image.sprite);
        EXPECT_EQ(image.sprite->rect.w, static_cast<float>(art.ShownWidth()));
        EXPECT_EQ(image.sprite->texture->Height(), art.ShownHeight());
        // On the screen the picture spans its copy's pixels plus less than one, which the
        // renderer counts as exactly the copy's size.
        const engine::Rect r = engine::Canvas::ScreenRect(front);
        EXPECT_GE(r.w, art.ShownWidth());
        EXPECT_LT(r.w, art.ShownWidth() + 1);
        EXPECT_GE(r.h, art.ShownHeight());
        EXPECT_LT(r.h, art.ShownHeight() + 1);
        EXPECT_NEAR(static_cast<float>(art.ShownHeight()) / art.ShownWidth(), 268.0f / 192.0f, 0.02f);
    }
}

TEST(ArtPictureTest, ShortAnimationsDoNotResampleButANewScaleDoesOnceItHolds) {
    PresentedTable t;
    t.Arrange({{0, "#5C"}});
    CardItem& five = t.Item("5C");
    five.SetFlipUpAnim();
    t.engine->RunFor(0.5);
    const std::size_t copies = ResourcesTools::ScaledSpriteCount();
    for (int i = 0; i < 2; ++i) {
        five.Shake();
        t.engine->RunFor(0.5);
        five.SetFlipDownAnim();
        t.engine->RunFor(0.5);
        five.SetFlipUpAnim();
        t.engine->RunFor(0.5);
    }
    EXPECT_EQ(ResourcesTools::ScaledSpriteCount(), copies) << "no copies made for flips and shakes";

    const ArtPicture& art = *five.Obj().Find("Pivot/Front")->GetComponent<ArtPicture>();
    const int before = art.ShownWidth();
    five.SetScale(1.5f * Card::scale);
    t.engine->StepFrames(ArtPicture::STABLE_FRAMES - 2);
    EXPECT_EQ(art.ShownWidth(), before) << "not yet: the new size must hold for a few frames";
    t.engine->StepFrames(3);
    EXPECT_NEAR(art.ShownWidth(), 1.5f * before, 1.0f);
}

TEST(ArtPictureTest, CopiesAreSharedCountedAndSpareOnesFreed) {
    PresentedTable t;
    t.Arrange({{0, "5C"}, {1, "6C"}});
    // Every face-down card shows the same back: one copy, many users.
    const engine::Image& back = t.Item("KD").Obj().Find("Pivot/Back")->GetComponent<ArtPicture>()->GetImage();
    ASSERT_TRUE(back.sprite);
    EXPECT_GE(ResourcesTools::ScaledSpriteUsers(*back.sprite), 50);

    // Resizing through many sizes leaves at most the spare copies behind.
    CardItem& five = t.Item("5C");
    const std::size_t before = ResourcesTools::ScaledSpriteCount();
    for (int step = 1; step <= 150; ++step) {
        five.SetScale(Card::scale * (1 + 0.01f * static_cast<float>(step)));
        t.engine->StepFrames(ArtPicture::STABLE_FRAMES + 1);
    }
    // 150 sizes of one front and its shadow were made; all but the spare ones went again.
    EXPECT_LE(ResourcesTools::ScaledSpriteCount(), before + ResourcesTools::SPARE_SCALED);
    const engine::Image& front = five.Obj().Find("Pivot/Front")->GetComponent<ArtPicture>()->GetImage();
    ASSERT_TRUE(front.sprite);
    EXPECT_EQ(ResourcesTools::ScaledSpriteUsers(*front.sprite), 1);
    // The card in use still draws after all that freeing (ASan would see a freed texture).
    EXPECT_FALSE(t.Shot("after_resizing").empty());
}

// Only the chosen looks stay in memory: a card front style once no card shows it, the previous
// table background once another covers the table, and the copies made from either.
TEST(ArtPictureTest, StylesAndBackgroundsNoLongerShownAreFreed) {
    PresentedTable t;
    t.Arrange({{0, "5C"}, {1, "6C"}});
    const std::size_t copies = ResourcesTools::ScaledSpriteCount();
    ASSERT_TRUE(ResourcesTools::IsAtlasCached("Textures/Card_s01"));
    auto restyle = [&](int style) {
        for (int id = 0; id < 52; ++id) t.Item(id).SetStyle(style);
        t.engine->StepFrames(ArtPicture::STABLE_FRAMES + 1);
    };
    restyle(2);
    EXPECT_FALSE(ResourcesTools::IsAtlasCached("Textures/Card_s01"));
    EXPECT_FALSE(t.engine->GetResources().Unload("Textures/Card_s01")) << "the engine let it go too";
    EXPECT_TRUE(ResourcesTools::IsAtlasCached("Textures/Card_s02"));
    EXPECT_LE(ResourcesTools::ScaledSpriteCount(), copies) << "the copies of style 1 went with it";

    // Chosen again: loaded again, and the cards draw from the new atlas (ASan would see a
    // freed one).
    restyle(1);
    EXPECT_FALSE(ResourcesTools::IsAtlasCached("Textures/Card_s02"));
    EXPECT_EQ(t.Item("5C").Obj().Find("Pivot/Front")->GetComponent<ArtPicture>()->Source(),
              ResourcesTools::LoadCardFrontStyle(1, "poker_s01_club_5"));
    EXPECT_FALSE(t.Shot("restyled").empty());

    // A new theme: the old background's copy goes with its picture; the cards keep their style.
    const std::size_t withoutBackground = ResourcesTools::ScaledSpriteCount();
    ASSERT_TRUE(t.background->SetBackground("bg_wood_oak"));
    t.engine->StepFrames(1);
    EXPECT_EQ(ResourcesTools::ScaledSpriteCount(), withoutBackground) << "one background copy for another";
    EXPECT_TRUE(ResourcesTools::IsAtlasCached("Textures/Card_s01"));
    EXPECT_FALSE(t.Shot("rethemed").empty());
}

TEST(ArtScalerTest, AveragesAreasAndKeepsTransparentEdgesClean) {
    // 4 x 2: a white opaque left half, a transparent black right half; halved to 2 x 1.
    engine::Pixels s(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = s.At(x, y);
            const bool left = x < 2;
            p[0] = p[1] = p[2] = left ? 255 : 0;
            p[3] = left ? 255 : 0;
        }
    const auto half = ArtScaler::Resample(s, 2, 1);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->At(0, 0)[0], 255);
    EXPECT_EQ(half->At(0, 0)[3], 255);
    EXPECT_EQ(half->At(1, 0)[3], 0) << "transparent stays transparent";
    // Three columns (white, clear, clear) into two: the first output pixel takes the white one
    // and half of a clear one, so it stays white at two thirds opacity. The columns come from
    // a texture of the picture, as the table reads its art.
    const engine::Texture texture(s);
    const auto columns = texture.ReadPixels(1, 0, 3, 1);
    ASSERT_TRUE(columns);
    const auto odd = ArtScaler::Resample(*columns, 2, 1);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->At(0, 0)[0], 255) << "white, not greyed by the transparent black";
    EXPECT_NEAR(odd->At(0, 0)[3], 255 * 2 / 3.0, 1);
    EXPECT_EQ(odd->At(1, 0)[3], 0);
    EXPECT_FALSE(texture.ReadPixels(0, 0, 5, 2)) << "outside the picture";
    EXPECT_FALSE(texture.ReadPixels(0, 0, 0, 2)) << "empty";
    EXPECT_FALSE(ArtScaler::Resample(s, 0, 1));
    EXPECT_FALSE(ArtScaler::Resample(engine::Pixels{}, 2, 1));
}

}  // namespace
}  // namespace brimlow
