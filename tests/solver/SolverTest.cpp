// SPDX-License-Identifier: MIT
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <thread>

#include "solver/Deal.h"
#include "solver/MoveGenerator.h"
#include "solver/RuleMoves.h"
#include "ExhaustiveSearch.h"
#include "Fixtures.h"
#include "TableReferee.h"

namespace brimlow::solver {
namespace {

using testing::MakePosition;
using testing::MakeTable;
using testing::TableReferee;
using testing::TableLayout;

// Plays the solution on the literal table model; it must be accepted step by step and win.
void ExpectWins(const Table& table, const Result& r) {
    ASSERT_EQ(r.status, Status::Solved);
    TableReferee referee(table);
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
        ASSERT_TRUE(referee.Play(r.steps[i])) << "step " << i << " " << StepText(r.steps[i]) << ": " << referee.Error();
    }
    EXPECT_TRUE(referee.Won());
}

CardId C(const char* literal) { return *ParseCard(literal); }

TEST(SolverFixtures, OneMoveFromTheWin) {
    const Result r = Solve(MakePosition(testing::OneMoveFromTheWin()));
    ASSERT_EQ(r.status, Status::Solved);
    ASSERT_EQ(r.steps.size(), 1u);
    EXPECT_EQ(r.steps[0], (Step{Step::Kind::MoveCards, C("KD"), 3, 10}));
}

TEST(SolverFixtures, CardBuriedUnderItsOwnHostsIsLost) {
    const Result r = Solve(MakePosition(testing::SevenOfClubsBuried()));
    EXPECT_EQ(r.status, Status::Impossible);
    EXPECT_EQ(r.reason, StopReason::Exhausted);
}

TEST(SolverFixtures, TakesCardsBackFromSeveralFoundations) {
    // Won only by taking cards back from more than one foundation before the first of them is
    // used, some onto talon cards laid out for them.
    TableLayout layout;
    layout.tableau = {"9C", "5C", "KC QH", "-2C -6H -9H 8S", "-JS -8H -6D JH 10C 9D 8C 7D 6C 5D 4C 3D",
                      "-JC -KS -KD -JD -2D 10H 9S 8D 7C", "-10S -10D -7S -7H 3C"};
    layout.foundation = {1, 5, 6, 1};
    layout.waste = "4D QS KH QD QC";
    ExpectWins(MakeTable(layout), Solve(MakePosition(layout)));
}

TEST(SolverFixtures, TwinsWaitingForOneHost) {
    // QS and QC both need KH: KD lies under them, and so do the aces they need to go home. QC
    // leaves first and holds KH for good. The other cases each open a way out.
    const struct {
        const char* name;
        const char* pile;
        const char* stock;
        bool blocked;
    } cases[] = {
        {"twins over their other host and both aces", "-AS -AC -KD -QS QC", "", true},
        {"the upper twin can go home", "-AS -KD -QS QC", "AC", false},
        {"the lower twin rides on its other host", "-AS -AC KD QS QC", "", false},
    };
    for (const auto& c : cases) {
        TableLayout layout;
        layout.foundation = {0, 12, 0, 12};
        layout.tableau[0] = c.pile;
        layout.tableau[1] = "KH";
        layout.stock = std::string(c.stock) + " 2C 3C 4C 5C 6C 7C 8C 9C 10C JC KC 2S 3S 4S 5S 6S 7S 8S 9S 10S JS KS";
        const Position p = MakePosition(layout);
        EXPECT_EQ(HasBlockedCard(p), c.blocked) << c.name;
        // Without the proof the search finds no win either (it cannot finish in a test's time).
        Budget off;
        off.deadlockCuts = false;
        off.states = 100000;
        const Status status = Solve(p, off).status;
        if (c.blocked) {
            EXPECT_NE(status, Status::Solved) << c.name;
        } else {
            EXPECT_EQ(status, Status::Solved) << c.name;
        }
    }
}

TEST(SolverFixtures, LostAfterSearchingEverything) {
    // A fresh draw-one deal with no blocked card that is lost all the same: only the whole search shows it.
    const auto order = ParseDeal(
        "44,0,43,39,12,32,1,23,40,18,11,24,38,51,42,8,29,9,3,17,31,21,19,28,33,36,7,45,14,22,50,47,37,13,5,16,46,6,"
        "27,49,20,34,35,30,2,41,4,26,15,10,48,25");
    ASSERT_TRUE(order);
    const auto p = Position::FromDeal(*order, DrawMode::One);
    ASSERT_FALSE(HasBlockedCard(*p));
    const Result r = Solve(*p);
    EXPECT_EQ(r.status, Status::Impossible);
    EXPECT_EQ(r.reason, StopReason::Exhausted);
    EXPECT_GT(r.states, 100u);
}

TEST(SolverFixtures, WinsThatNeedOneUnusualMove) {
    // Each table is won only through the move its case names; the check finds that move in the
    // solution as played on the literal table model.
    const struct {
        const char* name;
        TableLayout layout;
        std::function<bool(const Table&, const std::vector<Step>&)> found;
    } cases[] = {
        {"a card back from a foundation: 6C covers 5C and fits only on a red seven, both home",
         [] {
             TableLayout l;
             l.foundation = {4, 13, 7, 7};
             l.tableau = {"-5C 6C", "8S", "KD QS JD 10S 9D", "KS QD JS 10D 9S", "KC", "QC", "JC"};
             l.stock = "10C 9C 8C 7C 8D";
             return l;
         }(),
         [](const Table&, const std::vector<Step>& steps) {
             return std::any_of(steps.begin(), steps.end(), [](const Step& s) {
                 return s.from >= FIRST_FOUNDATION_PILE && s.from < NEWEST_WASTE_PILE && s.to < TABLEAU_COUNT;
             });
         }},
        {"a partial run moved: 10S must go home to free JH, and only 9H-8C can leave it, onto 10C",
         [] {
             TableLayout l;
             l.foundation = {6, 7, 9, 13};
             l.tableau = {"-8H -7C -JH 10S 9H 8C", "10C", "KS", "QS", "JS", "QC", "KH"};
             l.stock = "9C JC KC 10H QH";
             return l;
         }(),
         [](const Table&, const std::vector<Step>& steps) {
             return std::any_of(steps.begin(), steps.end(),
                                [](const Step& s) { return s.card == C("9H") && s.from == 0 && s.to == 1; });
         }},
        {"a second pass through a draw-three stock", testing::SecondPassThroughTheStock(),
         [](const Table& table, const std::vector<Step>& steps) {
             TableReferee referee(table);
             for (const Step& s : steps) referee.Play(s);
             return referee.Redeals() >= 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Table table = MakeTable(c.layout);
        const Result r = Solve(*Position::FromTable(table));
        ExpectWins(table, r);
        EXPECT_TRUE(c.found(table, r.steps));
    }
}

TEST(SolverFixtures, FreshDealsWinOnTheTableModel) {
    int solved = 0;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        for (DrawMode draw : {DrawMode::One, DrawMode::Three}) {
            const auto start = Position::FromDeal(RandomDeal(seed), draw);
            ASSERT_TRUE(start);
            Budget budget;
            budget.states = 20000;
            const Result r = Solve(*start, budget);
            if (r.status != Status::Solved) continue;
            ++solved;
            ExpectWins(start->ToTable(), r);
        }
    }
    EXPECT_GE(solved, 36);
}

TEST(SolverBudgets, EachLimitStopsTheSearchWithItsReason) {
    const auto start = Position::FromDeal(RandomDeal(3), DrawMode::One);
    ASSERT_TRUE(start);
    struct Case {
        const char* name;
        Budget budget;
        StopReason reason;
    };
    Budget states;
    states.states = 5;
    Budget memory;
    memory.memoryBytes = 1;  // the smallest table
    std::vector<Case> cases{{"states", states, StopReason::StateLimit}, {"memory", memory, StopReason::MemoryLimit}};
    // A deal that needs more than a few thousand positions.
    std::optional<Position> hard;
    for (std::uint64_t seed = 1; seed < 200 && !hard; ++seed) {
        auto p = Position::FromDeal(RandomDeal(seed), DrawMode::Three);
        Budget probe;
        probe.states = 20000;
        if (Solve(*p, probe).reason == StopReason::StateLimit) hard = p;
    }
    ASSERT_TRUE(hard);
    for (const auto& c : cases) {
        const Result r = Solve(*hard, c.budget);
        EXPECT_EQ(r.status, Status::Unknown) << c.name;
        EXPECT_EQ(r.reason, c.reason) << c.name;
        EXPECT_TRUE(r.steps.empty()) << c.name;
    }
    Budget time;
    time.time = std::chrono::milliseconds(1);
    const Result timed = Solve(*hard, time);
    EXPECT_EQ(timed.reason, StopReason::TimeLimit);
    EXPECT_LT(timed.elapsed, std::chrono::seconds(5));

    std::stop_source cancel;
    cancel.request_stop();
    const Result cancelled = Solve(*hard, Budget{}, cancel.get_token());
    EXPECT_EQ(cancelled.status, Status::Unknown);
    EXPECT_EQ(cancelled.reason, StopReason::Cancelled);
}

TEST(SolverBudgets, CancelStopsARunningSolveFromAnotherThread) {
    std::optional<Position> hard;
    for (std::uint64_t seed = 1; seed < 200 && !hard; ++seed) {
        auto p = Position::FromDeal(RandomDeal(seed), DrawMode::Three);
        Budget probe;
        probe.states = 50000;
        if (Solve(*p, probe).reason == StopReason::StateLimit) hard = p;
    }
    ASSERT_TRUE(hard);
    std::stop_source cancel;
    Result r;
    std::jthread worker([&] {
        Budget b;
        b.time = std::chrono::milliseconds(0);
        r = Solve(*hard, b, cancel.get_token());
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cancel.request_stop();
    worker.join();
    // Either it finished first or it stopped on the request.
    if (r.status == Status::Unknown) {
        EXPECT_EQ(r.reason, StopReason::Cancelled);
    }
}

TEST(SolverThreads, ParallelSolvesAgreeWithSerialOnes) {
    std::vector<Position> starts;
    for (std::uint64_t seed = 40; seed < 52; ++seed) starts.push_back(*Position::FromDeal(RandomDeal(seed), DrawMode::One));
    Budget b;
    b.states = 20000;
    b.time = std::chrono::milliseconds(0);
    std::vector<Result> serial, parallel(starts.size());
    for (const auto& s : starts) serial.push_back(Solve(s, b));
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < starts.size(); ++i) threads.emplace_back([&, i] { parallel[i] = Solve(starts[i], b); });
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(parallel[i].status, serial[i].status) << i;
        EXPECT_EQ(parallel[i].steps, serial[i].steps) << i;
    }
}

TEST(SolverCuts, AgreesWithAnExhaustiveSearch) {
    // Positions from random play late into a game, in both modes, wherever the plain search can
    // decide them: the solver must give the same answer.
    int decided = 0;
    for (std::uint64_t seed = 1; seed <= 160; ++seed) {
        const DrawMode draw = seed % 2 ? DrawMode::One : DrawMode::Three;
        Position p = *Position::FromDeal(RandomDeal(seed + 7000), draw);
        DealRandom random(seed);
        for (int step = 80 + static_cast<int>(random.Below(80)); step > 0; --step) {
            const std::vector<Move> moves = RuleMoves(p);
            if (moves.empty()) break;
            Move m = moves[random.Below(static_cast<std::uint32_t>(moves.size()))];
            p.Apply(m);
        }
        const auto won = testing::ExhaustiveWin(p, 100000);
        if (!won) continue;
        ++decided;
        EXPECT_EQ(Solve(p).status, *won ? Status::Solved : Status::Impossible) << "seed " << seed;
    }
    EXPECT_GT(decided, 80);
}

TEST(SolverExactness, ForcedHashCollisionsCannotTurnAWinIntoALoss) {
    // With eight hash bits the positions of a search share 256 hashes. A table that took
    // positions with one hash for one would prune lines never searched and call some of these
    // won deals lost; kept whole, the positions are searched exactly as without the collisions.
    int won = 0, lostToCollisions = 0;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        const DrawMode draw = seed % 2 ? DrawMode::One : DrawMode::Three;
        const Position start = *Position::FromDeal(RandomDeal(seed), draw);
        Budget plain;
        plain.time = std::chrono::milliseconds(0);
        plain.states = 20000;
        const Result expected = Solve(start, plain);
        Budget colliding = plain;
        colliding.tableHashBits = 8;
        const Result exact = Solve(start, colliding);
        EXPECT_EQ(exact.status, expected.status) << "seed " << seed;
        EXPECT_EQ(exact.states, expected.states) << "seed " << seed;
        EXPECT_EQ(exact.steps, expected.steps) << "seed " << seed;
        colliding.tableHashesOnly = true;
        if (expected.status == Status::Solved && expected.states > 100) {
            ++won;
            lostToCollisions += Solve(start, colliding).status == Status::Impossible;
        }
    }
    EXPECT_GE(won, 15);
    EXPECT_GE(lostToCollisions, 3) << "the hook no longer shows the fault";
}

TEST(SolverCuts, NoCutTurnsAWinIntoALoss) {
    // Over random deals of both modes, some played into for a while, with the same state budget:
    // a position solved or left open without a cut is never proved lost with it, and every proof
    // of a loss agrees.
    const struct {
        const char* name;
        bool Budget::*flag;
    } cuts[] = {{"cover", &Budget::coverCuts},
               {"deadlock", &Budget::deadlockCuts},
               {"returnable home", &Budget::returnableHome}};
    for (const auto& cut : cuts) {
        int decidedBoth = 0;
        for (std::uint64_t seed = 500; seed < 800; ++seed) {
            const DrawMode draw = seed % 2 ? DrawMode::One : DrawMode::Three;
            Position start = *Position::FromDeal(RandomDeal(seed), draw);
            DealRandom random(seed);
            for (int step = static_cast<int>(random.Below(40)); step > 0; --step) {
                std::vector<Move> moves;
                SearchMoves(start, moves);
                if (moves.empty()) break;
                Move m = moves[random.Below(static_cast<std::uint32_t>(moves.size()))];
                start.Apply(m);
            }
            Budget on;
            on.time = std::chrono::milliseconds(0);
            on.states = 20000;
            Budget off = on;
            off.*cut.flag = false;
            const Status with = Solve(start, on).status;
            const Status without = Solve(start, off).status;
            if (without == Status::Solved) {
                EXPECT_NE(with, Status::Impossible) << cut.name << " seed " << seed;
            }
            if (with == Status::Impossible) {
                EXPECT_NE(without, Status::Solved) << cut.name << " seed " << seed;
            }
            if (with != Status::Unknown && without != Status::Unknown) {
                ++decidedBoth;
                EXPECT_EQ(with, without) << cut.name << " seed " << seed;
            }
        }
        EXPECT_GT(decidedBoth, 200) << cut.name;
    }
}

}  // namespace
}  // namespace brimlow::solver
