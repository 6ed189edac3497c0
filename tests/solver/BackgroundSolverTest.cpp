// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Fixtures.h"
#include "TableReferee.h"
#include "solver/BackgroundSolver.h"
#include "solver/Deal.h"
#include "solver/MoveGenerator.h"

namespace brimlow::solver {
namespace {

using namespace std::chrono_literals;
using testing::MakePosition;
using testing::MakeTable;
using testing::OneWrongMoveAway;
using testing::TableLayout;

// Upper bound of a wait, not a delay: a wait ends as soon as its report is there, so only a
// hanging search costs the full 20 seconds.
constexpr auto PATIENCE = std::chrono::milliseconds(20'000);

// A deal whose search outlasts a test: the first draw-three deal not decided in 200,000 positions.
const Position& LongSearch() {
    // A local static, so the scan over the seeds runs on the first call only and later calls
    // return the same position.
    static const Position found = [] {
        Budget probe;
        probe.time = std::chrono::milliseconds(0);
        probe.states = 200000;
        // Seeds are tried in order with no upper bound; the loop ends only at a deal that uses up
        // the 200,000 positions.
        for (std::uint64_t seed = 1;; ++seed) {
            const Position p = *Position::FromDeal(RandomDeal(seed), DrawMode::Three);
            if (Solve(p, probe).reason == StopReason::StateLimit) return p;
        }
    }();
    return found;
}

TEST(BackgroundSolver, AnswersCardLiteralPositionsWithTheirLines) {
    const struct {
        const char* name;
        TableLayout layout;
        Status status;
        std::size_t steps;  // 0: any number
        int redeals;        // at least, when played
    } cases[] = {
        {"one move from the win", testing::OneMoveFromTheWin(), Status::Solved, 1, 0},
        {"provably lost", testing::SevenOfClubsBuried(), Status::Impossible, 0, 0},
        {"draw three that needs a second pass", testing::SecondPassThroughTheStock(), Status::Solved, 0, 1},
        {"one wrong move away from a loss", OneWrongMoveAway(), Status::Solved, 0, 0},
    };
    // One solver serves all the cases, so the ticket check below also shows that a report belongs
    // to this case and not to the one before.
    BackgroundSolver solver;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Table table = MakeTable(c.layout);
        const auto ticket = solver.Start(table);
        ASSERT_TRUE(ticket);
        const auto report = solver.Wait(*ticket, PATIENCE);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->ticket, *ticket);
        EXPECT_EQ(report->result.status, c.status);
        if (c.steps) {
            EXPECT_EQ(report->result.steps.size(), c.steps);
        }
        if (c.status != Status::Solved) {
            EXPECT_TRUE(report->result.steps.empty());
            continue;
        }
        // The line is replayed from the table that was handed in, so a step that does not fit it
        // fails with the referee's reason.
        testing::TableReferee referee(table);
        for (const Step& s : report->result.steps)
            ASSERT_TRUE(referee.Play(s)) << StepText(s) << ": " << referee.Error();
        EXPECT_TRUE(referee.Won());
        // In the draw-three case the first deal shows KH, which goes home. The next deal covers 9C
        // with 10C and KC, and 10C has no place yet, so 9C needs the stock turned over: at least
        // 1.
        EXPECT_GE(referee.Redeals(), c.redeals);
        // Waiting does not use the report up; it can still be fetched by its ticket.
        EXPECT_EQ(solver.ReportOf(*ticket)->result.steps, report->result.steps);
    }
}

TEST(BackgroundSolver, RefusesATableThatIsNoPosition) {
    BackgroundSolver solver;
    Table table = MakeTable(OneWrongMoveAway());
    table.piles[STOCK_PILE].clear();  // two cards missing
    // The refusal comes from Start itself as an empty ticket, so there is nothing to wait for.
    EXPECT_FALSE(solver.Start(table));
}

TEST(BackgroundSolver, ANewSearchCancelsTheOneUnderWay) {
    // Atomic because the callback may run on the worker's thread. Declared before the solver, it
    // is destroyed after it.
    std::atomic<int> announced{0};
    BackgroundSolver solver([&](const BackgroundSolver::Report&) { ++announced; });
    Budget endless;
    endless.time = std::chrono::milliseconds(0);
    const auto first = solver.Start(LongSearch(), endless);
    // Gives the worker time to get into the first search, so that the second Start meets one that
    // is running.
    std::this_thread::sleep_for(50ms);
    // One worker, one search at a time: the answer to the second comes only if the first stopped.
    const auto second = solver.Start(*Position::FromTable(MakeTable(OneWrongMoveAway())));
    const auto report = solver.Wait(second, PATIENCE);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->result.status, Status::Solved);
    EXPECT_FALSE(solver.ReportOf(first));
    EXPECT_FALSE(solver.Wait(first, 0ms));
    // Read straight after Wait, so the callback has to be done before Wait hands out the report.
    EXPECT_EQ(announced, 1);

    // Cancelled, a search reports nothing, and waiting for it ends at once.
    const auto third = solver.Start(LongSearch(), endless);
    solver.Cancel();
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(solver.Wait(third, PATIENCE));
    // An empty answer would also come from a wait that ran out after 20 seconds; ending in under
    // 10 tells the two apart.
    EXPECT_LT(std::chrono::steady_clock::now() - began, PATIENCE / 2);
    EXPECT_EQ(announced, 1);
}

TEST(BackgroundSolver, FindsTheLatestPositionOfAGameThatCanStillBeWon) {
    // The game as played: the position before the wrong move, the move, one more move after it.
    std::vector<Position> history{MakePosition(OneWrongMoveAway())};
    // Moves JH 10S from pile 4 onto QC on pile 5.
    Move wrong{.kind = MoveKind::TableauToTableau, .from = 4, .to = 5, .count = 2};
    history.push_back(history.back());
    history.back().Apply(wrong);
    const std::vector<Move> after = LegalMoves(history.back());
    ASSERT_FALSE(after.empty());
    history.push_back(history.back());
    Move next = after.front();
    history.back().Apply(next);

    BackgroundSolver solver;
    // Shows that the position after the wrong move is lost by itself. The one after it can only be
    // lost too, which makes index 0 the latest winnable.
    const auto lost = solver.Wait(solver.Start(history[1]), PATIENCE);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->result.status, Status::Impossible);

    const auto report = solver.Wait(solver.StartLatestWinnable(history), PATIENCE);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->index, 0u);
    EXPECT_EQ(report->result.status, Status::Solved);
    // No position of a game lost from the start can be won.
    const auto none = solver.Wait(solver.StartLatestWinnable({history[1], history[2]}), PATIENCE);
    // With nothing winnable there is still a report; only its index is empty.
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->index);
    EXPECT_EQ(none->result.status, Status::Impossible);
}

}  // namespace
}  // namespace brimlow::solver
