// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "game/TRTools.h"

namespace brimlow {
namespace {

using test::SetTable;
using test::Table;

// Checks the scoring rules: points per move, points for a turned card, the undo charge, the bonus
// at the end and the clock text. The tests lay out small tables with SetTable, play with DropCard
// or TapCard and read the GameScore. SetTable changes piles and faces only, so the score runs on
// from one scene to the next until SetScore resets it. Game::Undo reverses the points of a move,
// while GameScore::Undo separately takes the charge of 5 and counts a step; tests that want both
// call them in that order.
TEST(ScoreTest, PointTable) {
    struct Case {
        int from, to, points;
    };
    const Case cases[] = {
        {11, 0, 5},   {13, 6, 5},    {12, 7, 10}, {3, 10, 10}, {8, 2, -10},
        {9, 11, -10}, {10, 14, -10}, {4, 4, 5},   {14, 14, 5}, {1, 2, 0},
        {11, 14, 0},  {2, 12, 0},    {14, 0, 0},  {14, 11, 0}, {7, 8, 0},
    };
    Table t;
    Card* card = t.game.GetCard(0);
    Card* list[] = {card, card};
    for (const Case& c : cases) {
        // The second pair, 5 to 9, would be worth 10 on its own. Getting only the points of the
        // first pair shows that a group counts once.
        int origins[] = {c.from, 5};
        int destinations[] = {c.to, 9};
        EXPECT_EQ(t.game.AddPointsToScore(list, origins, destinations, false), c.points)
            << c.from << "->" << c.to;
        EXPECT_EQ(t.game.AddPointsToScore(list, origins, destinations, true), c.points) << "undo has no say";
    }
}

TEST(ScoreTest, MovesFlipsAndUndoCharges) {
    Table t;
    GameScore& score = t.game.GetGameScore();
    // Waste to tableau, then on to a foundation: 5 + 10.
    SetTable(t.game, {{11, "AH"}, {0, "2S"}, {14, "#9C"}});
    ASSERT_TRUE(t.game.DropCard(t.C("AH"), t.Pile(0)));
    EXPECT_EQ(score.Score(), 5);
    ASSERT_TRUE(t.game.DropCard(t.C("AH"), t.Pile(7)));
    EXPECT_EQ(score.Score(), 15);

    // Tableau to tableau uncovering a card: 5 for the turn only.
    SetTable(t.game, {{0, "#4D 8H"}, {1, "9S"}, {14, "#9C"}});
    // The scene before left 15 points.
    score.SetScore(0);
    ASSERT_TRUE(t.game.DropCard(t.C("8H"), t.Pile(1)));
    EXPECT_EQ(score.Score(), 5);
    // Undo takes the move's 0 back, the turn's 5 stay; the charge costs 5 and a step.
    int steps = score.Step();
    ASSERT_TRUE(t.game.Undo());
    score.Undo();
    EXPECT_EQ(score.Score(), 0);
    EXPECT_EQ(score.Step(), steps + 1);
    EXPECT_FALSE(t.C("4D").IsUp);

    // Foundation back to tableau costs 10 and may go below zero.
    SetTable(t.game, {{7, "AC 2C"}, {0, "3H"}, {14, "#9C"}});
    score.SetScore(0);
    ASSERT_TRUE(t.game.DropCard(t.C("2C"), t.Pile(0)));
    // The floor at zero belongs to undo, not to play: 0 - 10 stays at -10.
    EXPECT_EQ(score.Score(), -10);

    // Undo of waste to foundation: -10 for the move and -5 charge, never below zero.
    SetTable(t.game, {{11, "AS"}, {14, "#9C"}});
    score.SetScore(12);
    ASSERT_TRUE(t.game.DropCard(t.C("AS"), t.Pile(7)));
    EXPECT_EQ(score.Score(), 22);
    ASSERT_TRUE(t.game.Undo());
    // 22 - 10 = 12, as the charge has not been taken here.
    EXPECT_EQ(score.Score(), 12);
    ASSERT_TRUE(t.game.DropCard(t.C("AS"), t.Pile(7)));
    // Lowered after the drop, so the 10 to take back is more than what is there.
    score.SetScore(4);
    ASSERT_TRUE(t.game.Undo());
    EXPECT_EQ(score.Score(), 0) << "taking back 10 from 4 stops at 0";
    score.SetScore(3);
    score.Undo();
    EXPECT_EQ(score.Score(), 0) << "3 - 5 stops at 0";
}

TEST(ScoreTest, UndoOfATableauMoveWithScoreThreeStopsAtZero) {
    Table t;
    GameScore& score = t.game.GetGameScore();
    SetTable(t.game, {{11, "8H"}, {1, "9S"}, {2, "10D"}, {14, "#9C"}});
    ASSERT_TRUE(t.game.DropCard(t.C("8H"), t.Pile(1)));  // +5
    ASSERT_TRUE(t.game.DropCard(t.C("9S"), t.Pile(2)));  // +0
    // Only the second move is undone and it was worth 0, so 3 is still there when the charge of 5
    // comes.
    score.SetScore(3);
    ASSERT_TRUE(t.game.Undo());
    score.Undo();
    EXPECT_EQ(score.Score(), 0);
}

TEST(ScoreTest, EndOfGameBonus) {
    struct Case {
        int steps, seconds, bonus;
    };
    // The bonus is 250 less the steps plus 240 less the seconds, with neither part below zero: 150
    // + 110 = 260, 0 + 230 = 230, 0 + 0, and 1 + 1 = 2.
    for (Case c : {Case{100, 130, 260}, Case{250, 10, 230}, Case{300, 240, 0}, Case{249, 239, 2}}) {
        // A new table per case, because a GameScore adds its bonus once.
        Table t;
        GameScore& score = t.game.GetGameScore();
        score.SetScore(0);
        score.SetStep(c.steps);
        score.SetTime(c.seconds);
        score.AddExtraScore();
        EXPECT_EQ(score.Score(), c.bonus) << c.steps << " steps, " << c.seconds << " s";
        score.AddExtraScore();
        EXPECT_EQ(score.Score(), c.bonus) << "added once";
    }
}

TEST(ScoreTest, TheWinningActionCountsItsStepBeforeTheBonus) {
    // The bonus and the after-move event must see the step of the move that won, even on a
    // table without views where the move completes within the call.
    enum class Action { Tap, Drop };
    for (Action action : {Action::Tap, Action::Drop}) {
        Table t;
        std::map<int, std::string> piles;
        // The letters follow the piles: clubs on 7, hearts on 8, spades on 9, diamonds on 10.
        const char* suits = "CHSD";
        const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        // Three foundations are full and the diamonds stop at the queen, so the king is the one
        // card left to play.
        for (int f = 0; f < 4; ++f)
            for (int r = 0; r < (f == 3 ? 12 : 13); ++r)
                piles[7 + f] += std::string(" ") + ranks[r] + suits[f];
        piles[0] = "KD";
        SetTable(t.game, piles);
        GameScore& score = t.game.GetGameScore();
        // Stays at -1 if the event never reports a win.
        int stepsSeen = -1;
        t.hooks.afterCardMove = [&](bool win) {
            if (win) stepsSeen = score.Step();
        };
        // The tap has to find pile 10 by itself, while the drop names it.
        ASSERT_TRUE(action == Action::Tap ? t.game.TapCard(t.C("KD"))
                                          : t.game.DropCard(t.C("KD"), t.Pile(10)));
        EXPECT_EQ(stepsSeen, 1);
        EXPECT_EQ(score.Step(), 1);
        // 10 + 249 + 240 = 499. With the step counted too late the bonus would be one higher.
        EXPECT_EQ(score.Score(), 10 + (250 - 1) + 240) << "tableau to foundation, then the bonus";
    }
}

TEST(ScoreTest, TimeString) {
    struct Case {
        int time;
        const char* text;
    };
    // Hours appear from 3600 on; 3725 is one hour, two minutes and five seconds.
    for (Case c : {Case{0, "00:00"}, Case{59, "00:59"}, Case{75, "01:15"}, Case{3599, "59:59"},
                   Case{3600, "01:00:00"}, Case{3725, "01:02:05"}, Case{36000, "10:00:00"}}) {
        EXPECT_EQ(TRTools::TimeString(c.time), c.text) << c.time;
    }
}

}  // namespace
}  // namespace brimlow
