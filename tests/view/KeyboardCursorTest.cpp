// SPDX-License-Identifier: MIT
// The keyboard's cursor on a headless table with views, on virtual time.
#include <gtest/gtest.h>

#include <algorithm>

#include "HeadlessTable.h"
#include "engine/Renderer.h"
#include "view/KeyboardCursor.h"

namespace brimlow {
namespace {

using engine::Key;
using test::CardId;
using test::Describe;
using test::HeadlessTable;
using Place = KeyboardCursor::Place;

// Plays a dealt or arranged table through injected keys and checks where the cursor stands, what
// its frame encloses and what the game does with the cards. The fixture adds a KeyboardCursor to
// the table's view object and links it to the game; each Press injects one key and steps one
// frame, and GoTo builds on that to reach a pile. The tests cover walking the piles, drawing the
// frame, picking up and dropping, and the times when keys must wait.
struct CursorTable : HeadlessTable {
    KeyboardCursor* cursor = nullptr;
    bool leftHand = false;

    CursorTable() {
        // Read through the hook at the time of asking, so a test can switch hands after
        // construction; the piles move only with the next LayoutStacks.
        hooks.leftHand = [this] { return leftHand; };
        cursor = &views->Obj().AddComponent<KeyboardCursor>();
        cursor->SetGame(&game);
        Deal(5);
    }

    using HeadlessTable::Press;
    void Press(Key key) {
        engine->GetInput().InjectKey(key);
        engine->StepFrames(1);
    }
    // Each press gets its own frame, so three presses are three separate steps of the cursor.
    void Press(Key key, int times) {
        for (int i = 0; i < times; ++i) Press(key);
    }
    // Right until the cursor is on the pile (the first arrow only shows it).
    void GoTo(int pile) {
        if (!cursor->IsShown()) Press(Key::Right);
        // Thirteen presses go once round all the stops, so a pile not met by then is not on the
        // walk and the assertion below fails. If the cursor is already on the pile, no key is
        // pressed and its card stays as it was.
        for (int i = 0; i < 13 && cursor->Current()->pile != pile; ++i) Press(Key::Right);
        ASSERT_EQ(cursor->Current()->pile, pile);
    }
    // Needs a shown cursor, since Current() is empty while it is hidden. An empty result here
    // means a pile without a card.
    std::optional<int> CardAt() const { return cursor->Current()->card; }
    engine::Object& Frame() const { return *views->Obj().Find("KeyboardCursor"); }
};

TEST(KeyboardCursorTest, ArrowsWalkThePilesInTheirOrderOnScreenInBothHands) {
    for (bool left : {false, true}) {
        CursorTable t;
        t.leftHand = left;
        // Lays the piles out again for the chosen hand, as the constructor did so with leftHand
        // still false; the screen positions compared below depend on it.
        t.game.LayoutStacks(false);
        t.Arrange({{0, "#5C 8H 7S 6D"}, {1, "KD"}, {7, "AS"}, {11, "4C"}, {14, "#2D #3D"}});
        const std::span<const int> order = KeyboardCursor::PileOrder(left);
        ASSERT_EQ(order.size(), 13u);
        // Left to right on screen: the top row, then the tableau row.
        for (size_t i = 1; i < order.size(); ++i) {
            const engine::Rect a = t.Pile(order[i - 1]).ScreenRect(), b = t.Pile(order[i]).ScreenRect();
            // The first six stops form the top row and the other seven the tableau. Between stops
            // 5 and 6 the walk jumps down a row, so height is compared there instead of x.
            if (i == 6) {
                EXPECT_GT(b.y, a.y + a.h / 2) << "the tableau row lies below the top row";
            } else {
                EXPECT_LT(a.x, b.x) << "left hand " << left << ": pile " << order[i - 1] << " then "
                                    << order[i];
            }
        }

        EXPECT_EQ(t.cursor->Current(), std::nullopt);
        t.Press(Key::Left);
        EXPECT_EQ(t.cursor->Current(), (Place{14, CardId("3D")})) << "it shows where it starts: the stock";
        std::vector<int> walked;
        for (size_t i = 0; i < order.size(); ++i) {
            t.Press(Key::Right);
            walked.push_back(t.cursor->Current()->pile);
        }
        std::vector<int> expected(order.begin(), order.end());
        // The walk starts on the stock, so its first step lands on the pile after 14 and its last,
        // the thirteenth, on 14 again. Rotating puts the order in that form: {a, 14, b, c} becomes
        // {b, c, a, 14}.
        std::rotate(expected.begin(), std::find(expected.begin(), expected.end(), 14) + 1, expected.end());
        EXPECT_EQ(walked, expected) << "left hand " << left;
        t.Press(Key::Left);
        t.Press(Key::Right);
        EXPECT_EQ(t.cursor->Current()->pile, 14) << "Left walks back";

        // Each stop names its card: the waste's playable one, a foundation's top, a pile's top.
        t.GoTo(11);
        EXPECT_EQ(t.CardAt(), CardId("4C"));
        t.GoTo(7);
        EXPECT_EQ(t.CardAt(), CardId("AS"));
        t.GoTo(8);
        EXPECT_EQ(t.CardAt(), std::nullopt) << "an empty pile";

        // Up and Down walk the face-up cards of a tableau pile, never onto a face-down one.
        t.GoTo(0);
        EXPECT_EQ(t.CardAt(), CardId("6D"));
        // One press more than there are cards to climb: 6D to 7S, then 8H, and the third stays
        // there because the five above is face down.
        t.Press(Key::Up, 3);
        EXPECT_EQ(t.CardAt(), CardId("8H"));
        t.Press(Key::Down);
        EXPECT_EQ(t.CardAt(), CardId("7S"));
        // The first press reaches 6D and the other two change nothing; Down does not wrap round to
        // the eight.
        t.Press(Key::Down, 3);
        EXPECT_EQ(t.CardAt(), CardId("6D"));
        // Leaves the top card first, so the next check shows that the height in one pile is not
        // carried over to another.
        t.Press(Key::Up);
        t.Press(Key::Right);
        EXPECT_EQ(t.cursor->Current(), (Place{1, CardId("KD")})) << "another pile starts at its top";
        t.Press(Key::Up);
        EXPECT_EQ(t.CardAt(), CardId("KD"));
    }
}

TEST(KeyboardCursorTest, TheFrameFollowsTheCursorAroundWhatAPickUpTakesAndCostsNothingAtRest) {
    CursorTable t;
    t.Arrange({{0, "#5C 8H 7S"}, {1, "KD"}, {14, "#2D"}});
    engine::Renderer& renderer = *t.engine->GetRenderer();
    engine::Scene& scene = t.engine->GetScene();
    // Sets the baseline: RecordScene answers whether the scene differs from the one recorded
    // before, so the later results depend on the order of these calls.
    renderer.RecordScene(scene);
    EXPECT_FALSE(t.Frame().IsActiveSelf()) << "hidden until the first arrow";
    t.GoTo(0);
    t.Press(Key::Up);
    ASSERT_TRUE(t.Frame().IsActiveSelf());
    EXPECT_TRUE(renderer.RecordScene(scene)) << "the frame shows in a changed frame";
    t.engine->StepFrames(30);
    EXPECT_FALSE(renderer.RecordScene(scene)) << "a cursor that does not move draws nothing new";

    // Just outside the eight and the seven above it, on no other card.
    const engine::Rect frame = engine::Canvas::ScreenRect(t.Frame());
    const engine::Rect eight = t.Item("8H").ScreenRect(), seven = t.Item("7S").ScreenRect();
    EXPECT_LT(frame.x, eight.x);
    EXPECT_GT(frame.x + frame.w, eight.x + eight.w);
    EXPECT_LT(frame.y, eight.y);
    // Leaves out the lowest 10 of every 144 units of the seven's height, so the frame may end a
    // little above the bottom of the card's rect.
    EXPECT_GT(frame.y + frame.h, seven.y + seven.h * 134 / 144);
    const engine::Rect king = t.Item("KD").ScreenRect();
    EXPECT_LT(frame.x + frame.w, king.x) << "clear of the next pile";
    EXPECT_LT(frame.x + frame.w - eight.x - eight.w, 5.f) << "close to the card's edge";

    t.Press(Key::Down);
    EXPECT_TRUE(renderer.RecordScene(scene)) << "a moved frame is a changed frame";
    t.Press(Key::Right);
    const engine::Rect around = engine::Canvas::ScreenRect(t.Frame());
    EXPECT_LT(around.x, king.x);
    EXPECT_GT(around.x + around.w, king.x + king.w);

    // The next pointer press hides it; the next arrow shows it where it was.
    t.Tap(HeadlessTable::Centre(t.Pile(5).ScreenRect()));
    EXPECT_FALSE(t.Frame().IsActiveSelf());
    EXPECT_EQ(t.cursor->Current(), std::nullopt);
    // Down only brings the cursor back here, on the king where it was before the tap.
    t.Press(Key::Down);
    EXPECT_EQ(t.cursor->Current(), (Place{1, CardId("KD")}));
}

TEST(KeyboardCursorTest, PicksUpDropsRefusesAndPutsBackByTheRulesOfADrag) {
    CursorTable t;
    auto fresh = [&t] {
        // Lets slides and shakes of the previous part run out, so they cannot move cards after the
        // new arrangement. Sounds are cleared last for the same reason.
        t.engine->RunFor(1);
        t.Arrange({{0, "#5C 8H 7S"}, {1, "#2D 9S"}, {2, "#3D 9H"}, {3, "AS"}, {14, "#2S"}});
        t.sounds.clear();
    };

    // A run lifts as in a drag and lands where the rules let it.
    fresh();
    // Every part arranges the same piles, so this position also serves as the eight's home in the
    // later checks.
    const engine::Vec2 home = t.Item("8H").GetPosition();
    t.GoTo(0);
    t.Press(Key::Up);
    t.Press(Key::Space);
    EXPECT_TRUE(t.game.IsLifted());
    EXPECT_EQ(t.Item("8H").GetState(), CardState::Drag);
    EXPECT_EQ(t.Item("7S").GetState(), CardState::Drag);
    EXPECT_EQ(t.Item("8H").GetPosition(), home + MovingCards::LIFT);
    // The cards stay lifted while the cursor moves on; Enter then drops them on the red eight's
    // legal target, the black nine.
    t.Press(Key::Right);
    t.Press(Key::Enter);
    t.engine->RunFor(0.5);
    EXPECT_EQ(Describe(*t.game.GetStack(1)), "#2D 9S 8H 7S");
    EXPECT_EQ(Describe(*t.game.GetStack(0)), "5C") << "the card below turns up";
    EXPECT_EQ(t.game.GetGameScore().Step(), 1);
    EXPECT_FALSE(t.game.IsLifted());

    // Refused: back in place, then a shake and its sound; nothing is booked.
    fresh();
    const int steps = t.game.GetGameScore().Step();
    t.GoTo(0);
    t.Press(Key::Up);
    t.Press(Key::Space);
    // A red eight on a red nine breaks the alternating colours, so this drop has to be refused.
    t.GoTo(2);
    t.Press(Key::Space);
    EXPECT_FALSE(t.game.IsLifted());
    // Stops after the slide home has ended but while the shake still runs; a longer run could find
    // the card idle again.
    t.engine->RunFor(0.32);
    EXPECT_EQ(t.Item("8H").GetPosition(), home);
    EXPECT_EQ(t.Item("8H").GetState(), CardState::Shake);
    EXPECT_EQ(t.sounds, std::vector<std::string>{"card_error-wav"});
    EXPECT_EQ(Describe(*t.game.GetStack(0)), "#5C 8H 7S");
    EXPECT_EQ(t.game.GetGameScore().Step(), steps);

    // An ace goes home.
    fresh();
    t.GoTo(3);
    t.Press(Key::Space);
    t.GoTo(7);
    t.Press(Key::Space);
    t.engine->RunFor(0.5);
    EXPECT_EQ(Describe(*t.game.GetStack(7)), "AS");

    struct PutBack {
        const char* how;
        std::function<void(CursorTable&)> act;
        // True where the key that puts the cards back must not also count as the back key.
        bool backTaken;
    };
    const PutBack ways[] = {
        {"Space on its own pile", [](CursorTable& c) { c.Press(Key::Space); }, false},
        {"Escape", [](CursorTable& c) { c.Press(Key::Escape); }, true},
        {"a pointer press", [](CursorTable& c) { c.Tap(HeadlessTable::Centre(c.Item("9H").ScreenRect())); },
         false},
    };
    for (const PutBack& way : ways) {
        fresh();
        t.GoTo(0);
        // Ends on the eight whether the cursor stands on the seven or was left on the eight by the
        // previous way, since it cannot climb onto the face-down five.
        t.Press(Key::Up);
        t.Press(Key::Space);
        ASSERT_TRUE(t.game.IsLifted()) << way.how;
        way.act(t);
        EXPECT_FALSE(t.game.IsLifted()) << way.how;
        if (way.backTaken) {
            // Asked right after the frame that handled the key, before RunFor steps any further.
            EXPECT_FALSE(t.engine->GetInput().BackPressed()) << "Escape was not the back key";
        }
        t.engine->RunFor(0.5);
        EXPECT_EQ(t.Item("8H").GetPosition(), home) << way.how;
        EXPECT_EQ(t.Item("8H").GetState(), CardState::Idle) << way.how << ": no shake";
        EXPECT_TRUE(t.sounds.empty()) << way.how;
        EXPECT_EQ(Describe(*t.game.GetStack(0)), "#5C 8H 7S") << way.how;
        EXPECT_EQ(Describe(*t.game.GetStack(2)), "#3D 9H") << way.how << ": the press dropped nothing";
    }
    // With nothing held Escape stays the back key.
    t.Press(Key::Escape);
    EXPECT_TRUE(t.engine->GetInput().BackPressed());

    // Space or Enter on the stock touches it; Period taps the card under the cursor.
    fresh();
    t.GoTo(14);
    t.Press(Key::Space);
    t.engine->RunFor(0.5);
    EXPECT_EQ(Describe(*t.game.GetStack(11)), "2S");
    t.GoTo(3);
    t.Press(Key::Period);
    t.engine->RunFor(0.5);
    EXPECT_EQ(Describe(*t.game.GetStack(7)), "AS");
    // Relies on the two moves before it: the stock touch put 2S on the waste, and the ace now on
    // pile 7 lets it follow there.
    t.GoTo(11);
    t.Press(Key::Period);
    t.engine->RunFor(0.5);
    EXPECT_EQ(Describe(*t.game.GetStack(7)), "AS 2S") << "the waste's card, where a tap sends it";
}

TEST(KeyboardCursorTest, KeysWaitWhileTheTableIsCoveredOrPlaysByItself) {
    CursorTable t;
    t.Arrange({{0, "8H"}, {1, "9S"}, {14, "#2H"}});
    bool covered = true;
    t.cursor->tableCovered = [&covered] { return covered; };
    t.Press(Key::Right);
    EXPECT_EQ(t.cursor->Current(), std::nullopt) << "a dialog has the keys";
    covered = false;
    // The Right pressed under the dialog left no trace, so GoTo still has to show the cursor
    // before it can walk.
    t.GoTo(0);
    t.game.SetAutoPlay(true);
    t.Press(Key::Space);
    EXPECT_FALSE(t.game.IsLifted()) << "no pick-up while the table plays by itself";
    // Arrows still move the cursor during auto play; only picking up and touching the stock are
    // held off.
    t.GoTo(14);
    t.Press(Key::Space);
    EXPECT_EQ(t.game.GetStack(14)->GetSize(), 1) << "nor a stock touch";
    t.game.SetAutoPlay(false);
}

}  // namespace
}  // namespace brimlow
