// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "PresentedTable.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/ParticleBurst.h"
#include "engine/Resources.h"
#include "view/ArtPicture.h"
#include "view/CardClips.h"
#include "view/ResourcesTools.h"

namespace brimlow {
namespace {

using test::CardId;
using test::PresentedTable;

// The full-resolution picture behind a pixel-exact copy.
std::optional<engine::Sprite> ArtOf(const engine::Object& o, const char* path) {
    // A wrong path is reported without ending the test: the failed expectation is recorded, and
    // the null check below yields an empty optional, the same result as for a child that has no
    // ArtPicture.
    const engine::Object* child = o.Find(path);
    EXPECT_NE(child, nullptr) << path;
    const ArtPicture* art = child != nullptr ? child->GetComponent<ArtPicture>() : nullptr;
    return art != nullptr ? art->Source() : std::nullopt;
}

// The style number occurs twice, as the loader's argument and inside the picture's name, so style
// 3 turns poker_s01_heart_12 into poker_s03_heart_12. Changing the style must leave the back at
// cardback_01, because the back is chosen separately.
TEST(ViewTemplatesTest, CardsShowTheirFrontOfTheStyleAndKeepABackThatExists) {
    PresentedTable t;
    t.Arrange({{0, "QH"}});
    CardItem& queen = t.Item("QH");
    EXPECT_EQ(ArtOf(queen.Obj(), "Pivot/Front"), ResourcesTools::LoadCardFrontStyle(1, "poker_s01_heart_12"));
    queen.SetStyle(3);
    EXPECT_EQ(ArtOf(queen.Obj(), "Pivot/Front"), ResourcesTools::LoadCardFrontStyle(3, "poker_s03_heart_12"));
    EXPECT_EQ(ArtOf(queen.Obj(), "Pivot/Back"), ResourcesTools::LoadCardBackStyle("cardback_01"));

    queen.SetCardback("cardback_05");
    EXPECT_EQ(queen.GetCardback(), "cardback_05");
    // The name and the drawn picture are checked separately after the refused back, since one
    // could change without the other.
    queen.SetCardback("cardback_77");
    EXPECT_EQ(queen.GetCardback(), "cardback_05") << "no such picture: the back stays";
    EXPECT_EQ(ArtOf(queen.Obj(), "Pivot/Back"), ResourcesTools::LoadCardBackStyle("cardback_05"));
}

TEST(ViewTemplatesTest, AFlipShowsTheNewFaceHalfwayAndTheModelFollowsAtTheEnd) {
    PresentedTable t;
    t.Arrange({{0, "#5C"}});
    CardItem& five = t.Item("5C");
    five.SetFlipUpAnim();
    EXPECT_EQ(five.GetState(), CardState::Flip);
    // The samples are fractions of the clip: 0.4 lies before the halfway turn, 0.4 + 0.3 = 0.7
    // after it, and the last run reaches 1.7, so frame rounding near the turn or the end cannot
    // decide the result.
    t.engine->RunFor(CardClips::FLIP_LENGTH * 0.4);
    EXPECT_FALSE(five.ShowsFront());
    t.engine->RunFor(CardClips::FLIP_LENGTH * 0.3);
    EXPECT_TRUE(five.ShowsFront()) << "the front in the second half";
    EXPECT_FALSE(five.GetCard().IsUp) << "the model keeps its face until the clip ends";
    t.engine->RunFor(CardClips::FLIP_LENGTH);
    EXPECT_TRUE(five.GetCard().IsUp);
    EXPECT_EQ(five.GetState(), CardState::Idle);
    five.Shake();
    EXPECT_EQ(five.GetState(), CardState::Shake);
    // The extra 0.05 lets the frame that finishes the clip pass before the state is read.
    t.engine->RunFor(CardClips::SHAKE_LENGTH + 0.05);
    EXPECT_EQ(five.GetState(), CardState::Idle);
}

TEST(ViewTemplatesTest, ALiftedCardCastsAShadow) {
    PresentedTable t;
    t.Arrange({{0, "5C"}});
    CardItem& five = t.Item("5C");
    const engine::Object& shadow = *five.Obj().Find("Shadow");
    EXPECT_FALSE(shadow.IsActiveSelf());
    five.MoveTo({300, -600}, 0.3f, {});
    // Two frames are much shorter than the 0.3 move, so the card is still in flight here. The
    // following run of 0.5 outlasts the move, and the shadow must be gone again.
    t.engine->StepFrames(2);
    EXPECT_TRUE(shadow.IsActiveSelf());
    t.engine->RunFor(0.5);
    EXPECT_FALSE(shadow.IsActiveSelf());
}

TEST(ViewTemplatesTest, PilesShowTheOutlineOfTheirRole) {
    PresentedTable t;
    struct Case {
        StackStyle style;
        const char* shown;
    };
    const Case cases[] = {{StackStyle::Main, "mainStyle"},
                          {StackStyle::Foudation, "foudationStyle"},
                          {StackStyle::Tableau, "tableau"},
                          {StackStyle::Discard, nullptr},
                          {StackStyle::None, nullptr}};
    // One pile goes through all the styles in turn, so each round also shows that the previous
    // outline was switched off. Discard and None expect no outline, which means all three must be
    // hidden.
    StackItem& pile = t.Pile(3);
    for (const Case& c : cases) {
        pile.SetStyle(c.style);
        for (const char* outline : {"mainStyle", "foudationStyle", "tableau"}) {
            const engine::Object& o = *pile.Obj().Find(outline);
            // The null check has to come first, because a string_view must not be built from a
            // null pointer. The comparison is then by text, not by address.
            const bool shown = c.shown != nullptr && std::string_view(outline) == c.shown;
            EXPECT_EQ(o.IsActiveSelf(), shown) << outline << " for style " << static_cast<int>(c.style);
            EXPECT_TRUE(o.GetComponent<ArtPicture>()->Source()) << outline << " has its picture";
        }
    }
}

TEST(ViewTemplatesTest, HintCopiesWearTheirCardsFacesAndTheFrameStretchesWithCrispCaps) {
    PresentedTable t;
    t.Arrange({{0, "QH"}});
    engine::Object* hint = t.engine->GetTemplates().Instantiate("Prefabs/CardHint", &t.views->Obj());
    ASSERT_NE(hint, nullptr);
    engine::Object& cards = *hint->Find("cards");
    engine::Object& frame = *hint->Find("hint");
    cards.SetActive(true);
    frame.SetActive(true);
    // The copy gets only a name, a parent and a size. The Face found one frame later must
    // therefore come from the card id written in the name, so the "card <id>" form has to be kept.
    engine::Object& copy = t.engine->GetScene().CreateObject("card " + std::to_string(CardId("QH")), &cards);
    copy.Transform().sizeDelta = {96, 144};
    t.engine->StepFrames(1);
    ASSERT_NE(copy.Find("Face"), nullptr);
    EXPECT_EQ(ArtOf(copy, "Face"), ResourcesTools::LoadCardFrontStyle(1, "poker_s01_heart_12"));

    const float capTop = engine::Canvas::ScreenRect(*frame.Find("frame/top")).h;
    // Each further card of a run adds 49 units of height, so three cards need 2 * 49 = 98 more
    // than one. The whole frame is then expected to be 142 + 98 = 240 high, while the top cap
    // stays as it was.
    frame.Transform().sizeDelta.y += 2 * 49;  // a run of three cards
    const float grownTop = engine::Canvas::ScreenRect(*frame.Find("frame/top")).h;
    const engine::Rect all = engine::Canvas::ScreenRect(*frame.Find("frame"));
    EXPECT_FLOAT_EQ(grownTop, capTop) << "the corners keep their size";
    EXPECT_NEAR(all.h, 142 + 2 * 49, 0.5) << "the frame encloses the whole run with its glow";
    ASSERT_NE(frame.GetComponent<engine::Animator>(), nullptr);
    EXPECT_TRUE(frame.GetComponent<engine::Animator>()->HasClip(CardClips::HINT_ANIM));
}

TEST(ViewTemplatesTest, TheWandIsHiddenUntilItsOpenClipPlays) {
    PresentedTable t;
    engine::Object* wand = t.engine->GetTemplates().Instantiate("Prefabs/UIMagicWand", &t.views->Obj());
    ASSERT_NE(wand, nullptr);
    EXPECT_FLOAT_EQ(wand->alpha, 0);
    auto* animator = wand->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->Play(CardClips::WAND_ANIM));
    // At 0.5 the clip is in its visible part, with the wand opaque and the sparkles playing. The
    // next run brings the total to 1.5, which is past the fade.
    t.engine->RunFor(0.5);
    EXPECT_FLOAT_EQ(wand->alpha, 1);
    EXPECT_TRUE(wand->Find("Sparkles")->IsActiveSelf());
    EXPECT_TRUE(wand->Find("Sparkles")->GetComponent<engine::ParticleBurst>()->IsPlaying());
    t.engine->RunFor(1.0);
    EXPECT_FLOAT_EQ(wand->alpha, 0) << "fades out at its end";
}

// The frame's slices meet without a seam of felt between them, wherever the hint lies and at
// whatever card scale: the renderer counts whole pixels, so slices that only touch can part.
TEST(ViewTemplatesTest, TheHintFrameRunsUnbrokenDownItsSides) {
    // At 540 by 960 pixels for 720 by 1280 reference units, one unit is 0.75 pixel, so slice edges
    // often fall between whole pixels.
    PresentedTable t(false, 540, 960);
    engine::Object* hint = t.engine->GetTemplates().Instantiate("Prefabs/CardHint", &t.views->Obj());
    ASSERT_NE(hint, nullptr);
    engine::Object& frame = *hint->Find("hint");
    frame.SetActive(true);
    frame.Transform().sizeDelta.y += 2 * 49;
    // Quarter-unit steps and the pulse's scales cover every way the edges can round.
    for (float scale : {0.96f, 1.0f, 1.03f})
        for (int step = 0; step < 8; ++step) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " step " << step);
            // Eight steps move the hint from -300 to -301.75. At 0.75 pixel per unit that is about
            // 1.3 pixels, so the edges pass through more than one full pixel of rounding.
            hint->Transform().anchoredPosition = {200.3f, -300 - 0.25f * static_cast<float>(step)};
            frame.Transform().localScale = {scale, scale};
            t.engine->StepFrames(1);
            const test::Picture shot(t.Shot("hint_frame"));
            ASSERT_TRUE(shot.Ok());
            // Every row of the long sides near the joins holds some of the frame's bright line.
            const engine::Rect all = engine::Canvas::ScreenRect(*frame.Find("frame"));
            const engine::Rect top = engine::Canvas::ScreenRect(*frame.Find("frame/top"));
            const engine::Rect bottom = engine::Canvas::ScreenRect(*frame.Find("frame/bottom"));
            // The joins lie where the top slice ends and where the bottom slice begins. Seven rows
            // around each are scanned, in a strip 12 pixels wide at the left and at the right
            // edge.
            for (float join : {top.y + top.h, bottom.y})
                for (int y = static_cast<int>(join) - 3; y <= static_cast<int>(join) + 3; ++y)
                    for (float side : {all.x, all.x + all.w - 12}) {
                        // The brightest pixel counts, not the average, so the line may lie
                        // anywhere in the strip. Brightness is the mean of the channels: (200,
                        // 180, 40) gives 140 and passes.
                        int brightest = 0;
                        for (int x = static_cast<int>(side); x < static_cast<int>(side + 12); ++x) {
                            const SDL_Color c = shot.At(x, y);
                            brightest = std::max(brightest, (c.r + c.g + c.b) / 3);
                        }
                        EXPECT_GT(brightest, 120) << "row " << y << " at x " << side;
                    }
        }
}

// The table controller places the wand by its top-left corner at (x - width + 13,
// y + height / 2 + 37) from the card's top-left corner; wherever the card lies, even in the top
// row or an edge column, the wand must then be seen on it.
TEST(ViewTemplatesTest, TheWandShowsOnItsCardInEveryCornerOfTheTable) {
    PresentedTable t;
    t.Deal(11);
    for (int pile : {0, 6, Klondike::STOCK, Klondike::FOUNDATION_FIRST}) {
        SCOPED_TRACE(pile);
        const engine::Vec2 card = t.Pile(pile).Obj().Transform().anchoredPosition;
        // This picture is taken before the wand exists, so that comparing it with the later one
        // shows what the wand covers.
        const test::Picture before(t.Shot("wand_before"));
        engine::Object* wand = t.engine->GetTemplates().Instantiate("Prefabs/UIMagicWand", &t.views->Obj());
        ASSERT_NE(wand, nullptr);
        const engine::Vec2 size = wand->Transform().Size();
        // For a wand 200 wide and 100 high on a card at (300, -400), this gives (300 - 200 + 13,
        // -400 + 50 + 37) = (113, -313).
        wand->Transform().anchoredPosition = {card.x - size.x + 13, card.y + size.y * 0.5f + 37};
        ASSERT_TRUE(wand->GetComponent<engine::Animator>()->Play(CardClips::WAND_ANIM));
        t.engine->RunFor(0.5);
        const test::Picture during(t.Shot("wand_during"));
        ASSERT_TRUE(before.Ok() && during.Ok());

        // The bounds are those of the drawn child, not of the prefab's root, whose box can begin
        // left of the screen when the card lies in the first column.
        const engine::Rect drawn = engine::Canvas::ScreenRect(*wand->Find(CardClips::WAND));
        EXPECT_GE(drawn.x, 0);
        EXPECT_GE(drawn.y, 0);
        EXPECT_LE(drawn.x + drawn.w, 720);
        // Over the card's picture, the wand changes a good part of it.
        int changed = 0, all = 0;
        // Positions count upwards from the top edge and pixels count downwards, hence the minus
        // sign: a card at y = -24 starts at row 24.
        for (int y = static_cast<int>(-card.y); y < static_cast<int>(-card.y + CARD_ART_HEIGHT); ++y)
            for (int x = static_cast<int>(card.x); x < static_cast<int>(card.x + CARD_ART_WIDTH);
                 ++x, ++all) {
                const SDL_Color a = before.At(x, y), b = during.At(x, y);
                // The comparison yields 0 or 1, which is added to the count. A difference of 25 in
                // each channel sums to 75 and counts; 20 in each sums to exactly 60 and does not.
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
            }
        EXPECT_GT(static_cast<double>(changed) / all, 0.05);
        // The wand must be gone before the next pile's first picture, or it could appear in both
        // pictures and hide the change being measured. The extra frame lets the removal take
        // effect.
        t.engine->GetScene().Destroy(*wand);
        t.engine->StepFrames(1);
    }
}

TEST(ViewTemplatesTest, TheBackgroundCoversTheTableWithTheThemePicture) {
    // This screen is narrower for its height than the 720 by 1280 picture, so covering it without
    // distortion means scaling by height: 2340 / 1280 makes the picture about 1316 wide, and it
    // overhangs the sides.
    PresentedTable t(false, 1080, 2340);
    EXPECT_EQ(t.background->GetBackground(), "bg_felt_green");
    const engine::Rect r = engine::Canvas::ScreenRect(t.background->Obj());
    EXPECT_LE(r.x, 0.5f);
    EXPECT_LE(r.y, 0.5f);
    EXPECT_GE(r.x + r.w, 1079.5f);
    EXPECT_GE(r.y + r.h, 2339.5f);
    EXPECT_NEAR(r.w / r.h, 720.0f / 1280.0f, 0.01) << "not distorted";
    // A name without a picture is refused with false, and the current background stays in place.
    EXPECT_FALSE(t.background->SetBackground("bg_missing"));
    EXPECT_EQ(t.background->GetBackground(), "bg_felt_green");
    EXPECT_TRUE(t.background->SetBackground("bg_wood_oak"));
}

}  // namespace
}  // namespace brimlow
