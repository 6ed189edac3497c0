// SPDX-License-Identifier: MIT
// What "still winnable?" costs the table's own thread (the search itself runs on the solver's):
// reading the table after a move, following a winning line found through the tables it passes,
// and working out the undo history's tables for a rewind. Each on deals of the benchmark's seeds
// with their winning line from the deal.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "control/SolverTable.h"
#include "engine/Log.h"
#include "game/Klondike.h"
#include "solver/Deal.h"
#include "solver/Solver.h"

namespace brimlow {
namespace {

struct Played {
    std::unique_ptr<Klondike> game;
    std::vector<solver::Step> line;
};

// The first deal from `seed` on that the solver wins quickly, dealt, with its line.
Played WonDeal(std::uint64_t seed) {
    engine::Log::SetEnabled(false);
    for (;; ++seed) {
        const auto order = solver::RandomDeal(seed);
        solver::Budget budget;
        budget.states = 200'000;
        const auto result = solver::Solve(*solver::Position::FromDeal(order, DrawMode::One), budget);
        if (result.status != solver::Status::Solved) continue;
        Played p{std::make_unique<Klondike>(), result.steps};
        p.game->Init();
        p.game->NewGame(order);
        return p;
    }
}

void PlaySteps(Klondike& game, const std::vector<solver::Step>& steps, std::size_t count) {
    for (std::size_t i = 0; i < count && i < steps.size(); ++i) {
        const solver::Step& s = steps[i];
        if (s.kind == solver::Step::Kind::TurnStock)
            game.PressStock();
        else
            game.DropCard(*game.GetCard(s.card), *game.GetStack(s.to));
    }
}

void BM_ReadTableAfterAMove(benchmark::State& state) {
    Played p = WonDeal(1000);
    PlaySteps(*p.game, p.line, p.line.size() / 2);
    for (auto _ : state) benchmark::DoNotOptimize(TableKey(SolverTableOf(*p.game)));
}
BENCHMARK(BM_ReadTableAfterAMove);

void BM_FollowAWinningLineThrough(benchmark::State& state) {
    Played p = WonDeal(1000);
    for (auto _ : state) benchmark::DoNotOptimize(TablesAlong(*p.game, p.line));
    state.counters["steps"] = static_cast<double>(p.line.size());
}
BENCHMARK(BM_FollowAWinningLineThrough)->Unit(benchmark::kMicrosecond);

void BM_UndoHistoryTables(benchmark::State& state) {
    Played p = WonDeal(1000);
    PlaySteps(*p.game, p.line, p.line.size() - 1);
    for (auto _ : state) benchmark::DoNotOptimize(HistoryTables(*p.game));
    state.counters["actions"] = static_cast<double>(p.game->GetRecordList().Count());
}
BENCHMARK(BM_UndoHistoryTables)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimlow
BENCHMARK_MAIN();
