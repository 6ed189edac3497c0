// SPDX-License-Identifier: MIT
// The table played through its views on the headless engine, by screen positions and virtual time.
#include <gtest/gtest.h>

#include "HeadlessTable.h"

namespace brimlow {
namespace {

using test::CardId;
using test::Describe;
using test::HeadlessTable;

TEST(TablePlayTest, DealAnimatesSoundsAndHandsOverInput) {
    HeadlessTable t;
    t.game.SetDrawMode(DrawMode::One);
    t.game.NewGame(test::ShuffledOrder(5));
    // The game stays in auto play while the cards fly, and nothing is announced until the engine
    // has run.
    EXPECT_TRUE(t.game.IsAutoPlay());
    EXPECT_TRUE(t.messages.empty());
    t.engine->RunFor(0.6);
    EXPECT_EQ(t.messages, std::vector<std::string>{std::string(MsgType::Game_DealComplete)});
    EXPECT_TRUE(t.game.IsAutoPlay()) << "one second after the deal completes";
    // Brings the clock to 1.8 seconds. The deal was complete by 0.6, so the further second before
    // input is handed over has passed by 1.6 at the latest.
    t.engine->RunFor(1.2);
    EXPECT_FALSE(t.game.IsAutoPlay());
    EXPECT_EQ(t.sounds, (std::vector<std::string>{"new_deal-wav", "new_deal-wav"}));
    for (int pile = 0; pile <= 6; ++pile) {
        const Card* top = t.game.GetStack(pile)->GetTopCard();
        EXPECT_TRUE(t.Item(top->Id).ShowsFront()) << pile;
        EXPECT_EQ(t.Item(top->Id).GetPosition(), t.Pile(pile).GetCardPosition(*top, SpacingDirection::Down));
        // Pile 0 is exempt because its single card is both bottom and top, and so face up. In the
        // other piles the bottom card must show its back.
        EXPECT_FALSE(t.Item(t.game.GetStack(pile)->GetCard(0)->Id).ShowsFront() && pile > 0);
    }
    for (const Card* card : t.game.GetStack(14)->GetCards()) {
        // The stock is not fanned: each of its cards lies exactly at the pile's own position.
        EXPECT_EQ(t.Item(card->Id).GetPosition(), t.Pile(14).GetPosition());
        EXPECT_TRUE(t.Item(card->Id).IsIdle());
    }
}

TEST(TablePlayTest, PressesDuringTheDealAreIgnored) {
    HeadlessTable t;
    t.game.NewGame(test::ShuffledOrder(5));
    t.engine->RunFor(0.1);
    t.Tap(HeadlessTable::Centre(t.Pile(14).ScreenRect()));
    t.engine->RunFor(2);
    // The tableau takes 1 + 2 + ... + 7 = 28 cards, which leaves 24. A tap that got through would
    // have drawn from them.
    EXPECT_EQ(t.game.GetStack(14)->GetSize(), 24);
}

TEST(TablePlayTest, StockPressDealsAndEmptyStockStaysQuiet) {
    HeadlessTable t;
    t.Deal(5);
    t.sounds.clear();
    t.Press(HeadlessTable::Centre(t.Pile(14).ScreenRect()));
    t.Release(HeadlessTable::Centre(t.Pile(14).ScreenRect()));
    // The press and its release together draw once; a second draw on release would show as another
    // card, sound and step.
    EXPECT_EQ(t.game.GetStack(11)->GetSize(), 1);
    EXPECT_EQ(t.sounds, std::vector<std::string>{"draw_card1-wav"});
    EXPECT_EQ(t.game.GetGameScore().Step(), 1);
    t.engine->RunFor(0.3);
    const Card* dealt = t.game.GetStack(11)->GetTopCard();
    EXPECT_TRUE(t.Item(dealt->Id).ShowsFront());
    EXPECT_EQ(t.Item(dealt->Id).GetPosition(), t.Pile(11).GetPosition());

    // Only pile 0 gets a card, so the stock is empty and there is no waste to turn over. The step
    // count stays at the 1 from the draw above.
    t.Arrange({{0, "5C"}});
    t.sounds.clear();
    t.Tap(HeadlessTable::Centre(t.Pile(14).ScreenRect()));
    EXPECT_TRUE(t.sounds.empty());
    EXPECT_EQ(t.game.GetGameScore().Step(), 1);
}

TEST(TablePlayTest, DragByScreenPositionsIsAcceptedOrSlidesBack) {
    HeadlessTable t;
    t.Deal(5);
    // Piles are written from bottom to top and # marks a face-down card. The red eight fits either
    // black nine, so its landing on pile 1 shows that the place of the drop decides.
    t.Arrange({{0, "#4D 8H"}, {1, "9S"}, {2, "9C"}, {14, "#KC"}});
    // Dragging the eight onto the nine of spades.
    t.Drag(HeadlessTable::Grip(t.Item("8H").ScreenRect()), HeadlessTable::Centre(t.Item("9S").ScreenRect()));
    EXPECT_EQ(Describe(*t.game.GetStack(1)), "9S 8H");
    t.engine->RunFor(0.5);
    EXPECT_EQ(t.Item("8H").GetPosition(), t.Pile(1).GetCardPosition(t.C("8H"), SpacingDirection::Down));
    EXPECT_TRUE(t.Item("4D").ShowsFront()) << "the uncovered card turned";
    EXPECT_EQ(t.game.GetGameScore().Step(), 1);
    EXPECT_EQ(t.sounds.back(), "place_card-wav");

    // Dropped where nothing fits: the card slides back and the next press waits for it.
    const engine::Vec2 home = t.Item("4D").GetPosition();
    t.Drag(HeadlessTable::Grip(t.Item("4D").ScreenRect()), {360, 900});
    EXPECT_TRUE(t.game.GetMovingCards().IsReturning());
    // Without this wait for the slide, the nine would be picked up while the four is still on its
    // way.
    t.Press(HeadlessTable::Grip(t.Item("9C").ScreenRect()));
    EXPECT_FALSE(t.game.GetOnTap().has_value()) << "a press during the slide back is ignored";
    t.Release(HeadlessTable::Grip(t.Item("9C").ScreenRect()));
    t.engine->RunFor(0.5);
    EXPECT_FALSE(t.game.GetMovingCards().IsReturning());
    EXPECT_EQ(t.Item("4D").GetPosition(), home);
    EXPECT_EQ(Describe(*t.game.GetStack(0)), "4D");
    // Still 1 from the first drag: a drop that is turned down is not counted as a step.
    EXPECT_EQ(t.game.GetGameScore().Step(), 1);
}

TEST(TablePlayTest, DropTargetRules) {
    HeadlessTable t;
    t.Deal(5);
    // A two-card run over a fitting foundation is refused there.
    t.Arrange({{7, "AH"}, {3, "#9C 2H AS"}, {14, "#KC"}});
    t.Drag(HeadlessTable::Grip(t.Item("2H").ScreenRect()), HeadlessTable::Centre(t.Pile(7).ScreenRect()));
    EXPECT_EQ(Describe(*t.game.GetStack(3)), "#9C 2H AS");
    // Lets the refused cards slide home first, since a press during the return would be ignored
    // and the next drag would not start.
    t.engine->RunFor(0.5);

    // Overlapping a fitting tableau pile of lower id and a fitting foundation: the tableau wins.
    t.Arrange({{7, "AH"}, {0, "3S"}, {5, "2H"}, {14, "#KC"}});
    CardItem& two = t.Item("2H");
    engine::Rect foundation = t.Pile(7).ScreenRect();
    engine::Rect three = t.Item("3S").ScreenRect();
    // Aim at a point where the dragged card covers both the three (left column) and the foundation.
    engine::Vec2 target{three.x + three.w / 2, (foundation.y + foundation.h + three.y) / 2};
    engine::Rect start = two.ScreenRect();
    // Gripped at its centre, the card ends up centred on the target, which the overlap with both
    // piles depends on.
    t.Drag(HeadlessTable::Centre(start), target);
    EXPECT_EQ(Describe(*t.game.GetStack(0)), "3S 2H");
    EXPECT_TRUE(t.game.GetStack(7)->GetSize() == 1);
}

TEST(TablePlayTest, TapMovesOrShakes) {
    HeadlessTable t;
    t.Deal(5);
    // The red nine has no black ten to go to and its foundation is empty, so tapping it can only
    // shake it. The black five fits the red six.
    t.Arrange({{0, "5C"}, {4, "6D"}, {5, "#2S 9D 8C"}, {14, "#KC"}});
    t.sounds.clear();
    t.Tap(HeadlessTable::Grip(t.Item("9D").ScreenRect()));
    EXPECT_EQ(t.Item("9D").GetState(), CardState::Shake);
    EXPECT_EQ(t.Item("8C").GetState(), CardState::Shake) << "the cards above shake too";
    EXPECT_EQ(t.Item("2S").GetState(), CardState::Idle);
    EXPECT_EQ(t.sounds, std::vector<std::string>{"card_error-wav"});
    EXPECT_EQ(t.game.GetGameScore().Step(), 0);
    // The shake has to end before the next tap is tried.
    t.engine->RunFor(0.5);
    t.Tap(HeadlessTable::Grip(t.Item("5C").ScreenRect()));
    EXPECT_EQ(Describe(*t.game.GetStack(4)), "6D 5C");
    EXPECT_EQ(t.game.GetGameScore().Step(), 1);
    // A press on a face-down card picks up the pile's lowest face-up card and what lies on it.
    t.engine->RunFor(0.5);
    t.Arrange({{0, "#3C #4D 7S 6H"}, {1, "8D"}, {14, "#KC"}});
    t.Press(HeadlessTable::Grip(t.Item("3C").ScreenRect()));
    ASSERT_TRUE(t.game.GetOnTap().has_value());
    // The press landed on the three, but the seven is the lowest face-up card, so it is picked up
    // with the six on it, two cards in all.
    EXPECT_EQ(t.game.GetOnTap()->cardId, CardId("7S"));
    EXPECT_EQ(t.game.GetMovingCards().GetSize(), 2);
    // Released at the same spot, the press counts as a tap, and the run moves by itself onto the
    // red eight.
    t.Release(HeadlessTable::Grip(t.Item("3C").ScreenRect()));
    EXPECT_EQ(Describe(*t.game.GetStack(1)), "8D 7S 6H");

    // The middle waste card lies under the newest one where they overlap; its uncovered strip
    // takes no pick-up while pile 11 holds a card.
    t.engine->RunFor(0.5);
    t.Arrange({{11, "2C"}, {12, "AD"}, {0, "KS"}, {14, "#KC"}});
    const engine::Rect middle = t.Item("AD").ScreenRect();
    const engine::Rect newest = t.Item("2C").ScreenRect();
    ASSERT_LT(middle.x, newest.x);
    // Midway between the two left edges is still left of the newest card, so only the middle card
    // lies under the pointer. With edges at 400 and 420 the press lands at x = 410.
    const engine::Vec2 strip{(middle.x + newest.x) / 2, middle.y + middle.h / 2};
    t.Press(strip);
    EXPECT_FALSE(t.game.GetOnTap().has_value());
    t.Release(strip);
    t.engine->RunFor(0.5);
    EXPECT_EQ(Describe(*t.game.GetStack(12)), "AD");
    // An ace could go straight to an empty foundation, so a tap that took effect would show up
    // here.
    EXPECT_TRUE(t.game.GetStack(7)->IsEmpty());
}

TEST(TablePlayTest, AWholeGameIsPlayedAndUndoneOnVirtualTime) {
    HeadlessTable t;
    t.Deal(9, true);
    const auto dealt = t.game.GetAllStackCardIds();
    const auto faces = t.game.GetCardsState();
    // A fixed seed makes each run choose the same taps.
    std::mt19937 rng(9);
    int actions = 0;
    for (int i = 0; i < 120; ++i) {
        // About half the turns tap the stock. The others tap a random pile top or the playable
        // waste card, and may only shake it, which is why fewer than 120 records can come out.
        if (rng() % 2 == 0) {
            t.Tap(HeadlessTable::Centre(t.Pile(14).ScreenRect()));
        } else {
            std::vector<Card*> up;
            for (int p = 0; p <= 6; ++p)
                if (Card* top = t.game.GetStack(p)->GetTopCard()) up.push_back(top);
            if (Card* waste = t.game.GetPlayableWasteCard()) up.push_back(waste);
            if (up.empty()) continue;
            t.Tap(HeadlessTable::Grip(t.Item(up[rng() % up.size()]->Id).ScreenRect()));
        }
        // Gives slides and shakes time to end, since a tap during them could be ignored and the
        // game would stall.
        t.engine->RunFor(0.5);
        actions = t.game.GetRecordList().Count();
    }
    ASSERT_GT(actions, 20);
    while (t.game.GetRecordList().Count() > 0) {
        // Each pass takes back one record. The second call must be refused without using up
        // another, and the wait then lets the cards land so that the next pass is accepted.
        ASSERT_TRUE(t.game.Undo());
        EXPECT_FALSE(t.game.Undo()) << "refused while the cards slide back";
        t.engine->RunFor(0.4);
    }
    EXPECT_EQ(t.game.GetAllStackCardIds(), dealt);
    EXPECT_EQ(t.game.GetCardsState(), faces);
    // The model was compared above; this checks that the views followed it, in face and in exact
    // position.
    for (int id = 0; id < 52; ++id) {
        const Card& card = *t.game.GetCard(id);
        EXPECT_EQ(t.Item(id).ShowsFront(), card.IsUp) << id;
        EXPECT_EQ(t.Item(id).GetPosition(),
                  t.Pile(card.StackId()).GetCardPosition(card, t.Pile(card.StackId()).GetSpacingDirection()))
            << id;
    }
}

}  // namespace
}  // namespace brimlow

namespace brimlow {
namespace {

TEST(TablePlayTest, LoadPlacesTheViewsAtOnce) {
    GameLoadData data;
    {
        test::Table played(false, 21);
        // Six presses fill the waste far enough that piles 11, 12 and 13 each hold a card. The
        // drawing-order check below dereferences the top card of all three.
        for (int i = 0; i < 6; ++i) played.game.PressStock();
        data.randomCards = played.game.GetRandomCardIds();
        data.cardState = played.game.GetCardsState();
        data.stacks = played.game.GetAllStackCardIds();
        data.records = played.game.GetRecordList().GetSaveData();
        data.time = "75";
    }
    HeadlessTable t;
    ASSERT_TRUE(t.game.Load(data));
    // No virtual time passes between Load and these checks, so a view that animated into place
    // would fail them.
    for (int id = 0; id < 52; ++id) {
        const Card& card = *t.game.GetCard(id);
        StackItem& pile = t.Pile(card.StackId());
        EXPECT_TRUE(t.Item(id).Obj().IsActiveSelf());
        EXPECT_EQ(t.Item(id).ShowsFront(), card.IsUp) << id;
        EXPECT_EQ(t.Item(id).GetPosition(), pile.GetCardPosition(card, pile.GetSpacingDirection())) << id;
    }
    // The newest waste card is drawn over the older ones.
    auto order = [&](int pile) {
        // Siblings are drawn in index order, so a higher index lies on top.
        return t.Item(t.game.GetStack(pile)->GetTopCard()->Id).Obj().GetSiblingIndex();
    };
    EXPECT_GT(order(11), order(12));
    EXPECT_GT(order(12), order(13));
    EXPECT_EQ(t.game.GetGameScore().Time(), 75);
    // The saved records came along with the load, so a move made before saving can be taken back.
    ASSERT_TRUE(t.game.Undo());
}

}  // namespace
}  // namespace brimlow

namespace brimlow {
namespace {

TEST(TablePlayTest, ANewDealRightAfterAFlipKeepsEveryFaceOfTheDeal) {
    // The card a drop uncovers is still turning when the next deal starts: the deal's faces win.
    HeadlessTable t;
    t.Deal(5);
    t.Arrange({{0, "#4D 8H"}, {1, "9S"}, {14, "#KC"}});
    t.Drag(HeadlessTable::Grip(t.Item("8H").ScreenRect()), HeadlessTable::Centre(t.Item("9S").ScreenRect()));
    // Makes sure the turn is really under way; without it the new deal would have nothing to
    // interrupt.
    ASSERT_EQ(t.Item("4D").GetState(), CardState::Flip);
    t.game.NewGame(test::ShuffledOrder(6));
    t.engine->RunFor(2.0);
    // The same seed dealt on a separate table gives the expected faces, untouched by the
    // interrupted turn.
    const test::Table expected(false, 6);
    EXPECT_EQ(t.game.GetCardsState(), expected.game.GetCardsState());
    for (int id = 0; id < 52; ++id) {
        EXPECT_EQ(t.Item(id).ShowsFront(), t.game.GetCard(id)->IsUp) << id;
        EXPECT_TRUE(t.Item(id).IsIdle()) << id;
    }
}

}  // namespace
}  // namespace brimlow

namespace brimlow {
namespace {

TEST(TablePlayTest, AMoveStillLandingWhenANewDealStartsFinishesNothingOnTheNewTable) {
    HeadlessTable t;
    t.Deal(5);
    t.Arrange({{11, "5H"}, {0, "6S"}, {13, "9C"}, {14, "#KC"}});
    int finished = 0;
    // Installed before the drag, so a report from either the old move or the new deal would be
    // counted.
    t.hooks.afterCardMove = [&](bool) { ++finished; };
    t.Drag(HeadlessTable::Grip(t.Item("5H").ScreenRect()), HeadlessTable::Centre(t.Item("6S").ScreenRect()));
    // The model takes the move at once while the card's view is still sliding, and that leftover
    // slide is what the new deal must cut off.
    ASSERT_EQ(Describe(*t.game.GetStack(0)), "6S 5H");
    // Cleared after the drop, so a late placing sound from the old move would stand out beside the
    // two deal sounds.
    t.sounds.clear();
    t.game.NewGame(test::ShuffledOrder(6));
    t.engine->RunFor(2.0);
    EXPECT_EQ(finished, 0) << "the earlier table's move reports nothing";
    EXPECT_EQ(t.sounds, (std::vector<std::string>{"new_deal-wav", "new_deal-wav"}));
    EXPECT_EQ(t.game.GetRecordList().Count(), 0);
    EXPECT_EQ(t.game.GetAllStackCardIds(), test::Table(false, 6).game.GetAllStackCardIds());
}

}  // namespace
}  // namespace brimlow
