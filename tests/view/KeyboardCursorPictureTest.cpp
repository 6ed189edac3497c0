// SPDX-License-Identifier: MIT
// The keyboard's cursor as the player sees it: drawn into keyboard_cursor.png in the test's
// build folder and checked there.
#include <gtest/gtest.h>

#include <filesystem>

#include "PresentedTable.h"
#include "view/KeyboardCursor.h"

namespace brimlow {
namespace {

using test::CardId;
using test::Picture;
using test::PresentedTable;

bool Same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST(KeyboardCursorPictureTest, AClearFrameRoundTheCardsThatHidesNoRankOrSuit) {
    PresentedTable t;
    t.Deal(11);
    t.Arrange({{0, "#5C #6S 9H 8S 7D"}, {1, "KD"}, {2, "#3C QS"}, {7, "AH"}, {11, "4C"}, {14, "#2D #3D"}});
    KeyboardCursor& cursor = t.views->Obj().AddComponent<KeyboardCursor>();
    cursor.SetGame(&t.game);
    const engine::Color accent{61, 176, 88, 255};
    cursor.color = accent;
    t.engine->StepFrames(1);
    const Picture plain(t.Shot("cursor_hidden"));

    // At the eight of pile 0: the eight and the seven on it are what Space would pick up.
    engine::Input& input = t.engine->GetInput();
    for (engine::Key key : {engine::Key::Right, engine::Key::Right, engine::Key::Up}) {
        input.InjectKey(key);
        t.engine->StepFrames(1);
    }
    ASSERT_EQ(cursor.Current(), (KeyboardCursor::Place{0, CardId("8S")}));
    const std::string file = (std::filesystem::current_path() / "keyboard_cursor.png").string();
    ASSERT_TRUE(t.engine->Screenshot(file));
    const Picture shown(file);
    ASSERT_TRUE(plain.Ok() && shown.Ok());

    // The frame's colour runs down both sides of the run and along its bottom, outside the cards.
    const engine::Rect eight = t.Item("8S").ScreenRect(), seven = t.Item("7D").ScreenRect();
    const float artBottom = seven.y + seven.h * CARD_ART_HEIGHT / 144;
    const float outside = KeyboardCursor::FRAME_GAP + KeyboardCursor::FRAME_WIDTH / 2;
    auto isAccent = [&](float x, float y) {
        const SDL_Color c = shown.At(static_cast<int>(x), static_cast<int>(y));
        return Same(c, {accent.r, accent.g, accent.b, 255});
    };
    for (float y = eight.y + 10; y < artBottom - 10; y += 17) {
        EXPECT_TRUE(isAccent(eight.x - outside, y)) << "left side at " << y;
        EXPECT_TRUE(isAccent(eight.x + eight.w + outside, y)) << "right side at " << y;
    }
    EXPECT_TRUE(isAccent(eight.x + eight.w / 2, artBottom + outside)) << "bottom";
    EXPECT_TRUE(isAccent(eight.x + eight.w / 2, eight.y - outside)) << "top";

    // Every face-up card's corner (rank and suit) looks as it did without the cursor.
    for (const char* literal : {"9H", "8S", "7D", "KD", "QS", "AH", "4C"}) {
        const engine::Rect r = t.Item(literal).ScreenRect();
        int changed = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + 36); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + 22); ++x)
                changed += !Same(plain.At(x, y), shown.At(x, y));
        EXPECT_EQ(changed, 0) << literal << "'s corner";
    }

    // Picked up, the run lifts as in a drag and the frame goes with it (keyboard_cursor_lifted.png).
    input.InjectKey(engine::Key::Space);
    t.engine->StepFrames(1);
    ASSERT_TRUE(t.game.IsLifted());
    ASSERT_TRUE(t.engine->Screenshot((std::filesystem::current_path() / "keyboard_cursor_lifted.png").string()));
    const engine::Rect lifted = t.Item("8S").ScreenRect();
    EXPECT_NEAR(lifted.y, eight.y - MovingCards::LIFT.y, 0.5f);
    const engine::Rect frame = engine::Canvas::ScreenRect(*t.views->Obj().Find("KeyboardCursor"));
    EXPECT_NEAR(frame.y, lifted.y - KeyboardCursor::FRAME_GAP - KeyboardCursor::FRAME_WIDTH, 0.5f);
}

}  // namespace
}  // namespace brimlow
