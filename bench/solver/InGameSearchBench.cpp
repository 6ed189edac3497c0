// SPDX-License-Identifier: MIT
// The search a game runs after every move, on positions taken from random games: each position is
// handed to a BackgroundSolver and waited for, as the table's indicator would. Reports the median,
// 99th-percentile and worst time from start to answer, the share decided, and the memory of one
// search (median and largest). SOLVER_BENCH_GAMES picks the number of games per draw mode (default
// 200), SOLVER_BENCH_THREADS the searches at once (default every core, each its own worker), and
// SOLVER_BENCH_BUDGET_MS the budget per search (default 10 s).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "solver/BackgroundSolver.h"
#include "solver/Deal.h"
#include "solver/RuleMoves.h"

namespace {

using namespace brimlow::solver;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t FIRST_SEED = 5'000'000;
constexpr int MOVES_PER_GAME = 90;
constexpr int EVERY = 3;  // a position every third move

int EnvInt(const char* name, int fallback) {
    const char* env = std::getenv(name);
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : fallback;
}

// Positions of random games: moves picked at random among those the rules allow, talon cards
// wherever turning the stock brings them, as a player turns it to reach a card. Not the search's
// own moves, so that the positions stay the same when the search's pruning changes.
std::vector<Position> GamePositions(DrawMode draw, int games) {
    std::vector<Position> out;
    for (int g = 0; g < games; ++g) {
        const std::uint64_t seed = FIRST_SEED + static_cast<std::uint64_t>(g);
        Position p = *Position::FromDeal(RandomDeal(seed), draw);
        DealRandom random(seed * 31);
        std::vector<Move> moves;
        for (int step = 0; step < MOVES_PER_GAME && !p.IsWon(); ++step) {
            if (step % EVERY == 0) out.push_back(p);
            moves = RuleMoves(p);
            if (moves.empty()) break;
            Move m = moves[random.Below(static_cast<std::uint32_t>(moves.size()))];
            p.Apply(m);
        }
    }
    return out;
}

void SearchInGame(benchmark::State& state, DrawMode draw) {
    const std::vector<Position> positions = GamePositions(draw, EnvInt("SOLVER_BENCH_GAMES", 200));
    Budget budget;
    budget.time = std::chrono::milliseconds(EnvInt("SOLVER_BENCH_BUDGET_MS", 10'000));
    std::vector<double> ms(positions.size());
    std::vector<std::size_t> bytes(positions.size());
    std::vector<char> decided(positions.size());
    for (auto _ : state) {
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            BackgroundSolver solver;
            for (std::size_t i; (i = next.fetch_add(1)) < positions.size();) {
                const auto began = Clock::now();
                const auto report = solver.Wait(solver.Start(positions[i], budget), budget.time * 2);
                ms[i] = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
                bytes[i] = report ? report->result.peakBytes : 0;
                decided[i] = report && report->result.status != Status::Unknown;
            }
        };
        std::vector<std::jthread> workers;
        const int threads = EnvInt("SOLVER_BENCH_THREADS",
                                   static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
        for (int t = 0; t < threads; ++t) workers.emplace_back(work);
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::size_t> sortedBytes = bytes;
    std::sort(sortedBytes.begin(), sortedBytes.end());
    auto at = [](const auto& v, double q) {
        return v.empty()
                   ? 0.0
                   : static_cast<double>(v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))]);
    };
    const double mb = 1024.0 * 1024.0;
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["decided_pct"] = 100.0 *
                                    static_cast<double>(std::count(decided.begin(), decided.end(), 1)) /
                                    static_cast<double>(positions.size());
    state.counters["median_ms"] = at(sorted, 0.5);
    state.counters["p99_ms"] = at(sorted, 0.99);
    state.counters["worst_ms"] = sorted.empty() ? 0.0 : sorted.back();
    state.counters["median_MB"] = at(sortedBytes, 0.5) / mb;
    state.counters["peak_MB"] = sortedBytes.empty() ? 0.0 : static_cast<double>(sortedBytes.back()) / mb;
}

void BM_InGameDrawOne(benchmark::State& state) {
    SearchInGame(state, DrawMode::One);
}
void BM_InGameDrawThree(benchmark::State& state) {
    SearchInGame(state, DrawMode::Three);
}

BENCHMARK(BM_InGameDrawOne)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InGameDrawThree)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
