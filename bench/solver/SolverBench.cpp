// SPDX-License-Identifier: MIT
// The solver on a fixed, seeded set of random deals per draw mode, solved in parallel on every
// core with a 10 s budget each. SOLVER_BENCH_DEALS picks the set size (default 100 for everyday
// use; 1000 for the full run), SOLVER_BENCH_THREADS the workers (default every core),
// SOLVER_BENCH_BUDGET_MS the budget per deal, and SOLVER_BENCH_LIST_UNDECIDED lists the seeds of
// the undecided deals on stderr. Reports decided and solved shares, median / p90 / worst time per
// deal, positions per second and the peak memory of one solve.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "solver/Deal.h"
#include "solver/Solver.h"

namespace {

using namespace brimlow::solver;

int EnvInt(const char* name, int fallback) {
    const char* env = std::getenv(name);
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : fallback;
}

int DealCount() { return EnvInt("SOLVER_BENCH_DEALS", 100); }

void SolveDeals(benchmark::State& state, DrawMode draw) {
    const int count = DealCount();
    std::vector<Position> deals;
    for (int i = 0; i < count; ++i) deals.push_back(*Position::FromDeal(RandomDeal(1000 + static_cast<std::uint64_t>(i)), draw));
    std::vector<Result> results(deals.size());
    for (auto _ : state) {
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < deals.size();) {
                Budget budget;
                budget.time = std::chrono::milliseconds(EnvInt("SOLVER_BENCH_BUDGET_MS", 10'000));
                results[i] = Solve(deals[i], budget);
            }
        };
        std::vector<std::jthread> workers;
        const int threads = EnvInt("SOLVER_BENCH_THREADS", static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
        for (int t = 0; t < threads; ++t) workers.emplace_back(work);
    }
    int solved = 0, decided = 0;
    std::vector<double> decidedMs, allMs;
    double states = 0, seconds = 0;
    std::size_t peak = 0;
    const bool listUndecided = std::getenv("SOLVER_BENCH_LIST_UNDECIDED") != nullptr;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Result& r = results[i];
        if (listUndecided && r.status == Status::Unknown) std::fprintf(stderr, "undecided seed %zu\n", 1000 + i);
        const double ms = static_cast<double>(r.elapsed.count()) / 1000.0;
        allMs.push_back(ms);
        solved += r.status == Status::Solved;
        if (r.status != Status::Unknown) {
            ++decided;
            decidedMs.push_back(ms);
        }
        states += static_cast<double>(r.states);
        seconds += ms / 1000.0;
        peak = std::max(peak, r.peakBytes);
    }
    std::sort(decidedMs.begin(), decidedMs.end());
    std::sort(allMs.begin(), allMs.end());
    auto at = [](const std::vector<double>& v, double q) { return v.empty() ? 0.0 : v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))]; };
    state.counters["deals"] = count;
    state.counters["decided_pct"] = 100.0 * decided / count;
    state.counters["solved_pct"] = 100.0 * solved / count;
    state.counters["median_ms_decided"] = at(decidedMs, 0.5);
    state.counters["p90_ms"] = at(allMs, 0.9);
    state.counters["worst_ms"] = allMs.empty() ? 0.0 : allMs.back();
    state.counters["states_per_s"] = seconds > 0 ? states / seconds : 0.0;
    state.counters["peak_MB_per_solve"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

void BM_DrawOne(benchmark::State& state) { SolveDeals(state, DrawMode::One); }
void BM_DrawThree(benchmark::State& state) { SolveDeals(state, DrawMode::Three); }

BENCHMARK(BM_DrawOne)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawThree)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
