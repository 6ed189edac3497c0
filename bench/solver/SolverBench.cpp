// SPDX-License-Identifier: MIT
// The solver on seeded sets of random deals per draw mode, solved in parallel with a budget each:
// the benchmark's own set (seeds from 1000) and a second set beside it (seeds from 2,000,000), so
// that a change tuned to one set shows on the other. SOLVER_BENCH_DEALS picks the set size
// (default 100 for everyday use; 1000 for the full run), SOLVER_BENCH_THREADS the workers (default
// every core), SOLVER_BENCH_BUDGET_MS the budget per deal (default 10 s), SOLVER_BENCH_MEMORY_MB its
// memory (default the solver's 512 MB), and SOLVER_BENCH_LIST_UNDECIDED lists the seeds of the
// undecided deals on stderr.
// SOLVER_BENCH_LARGE=1 runs the large set instead: 10,000 deals per mode from seed 3,000,000 at 60 s
// each (the other settings still apply), for the winnability figures with their 95 % intervals.
// Reports decided and solved shares, median / p90 / worst time per deal, positions per second and
// the peak memory of one solve.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "solver/Deal.h"
#include "solver/Solver.h"

namespace {

using namespace brimlow::solver;

constexpr std::uint64_t BENCH_SEEDS = 1000;
constexpr std::uint64_t SECOND_SEEDS = 2'000'000;
constexpr std::uint64_t LARGE_SEEDS = 3'000'000;
constexpr int LARGE_DEALS = 10'000;
constexpr int LARGE_BUDGET_MS = 60'000;

int EnvInt(const char* name, int fallback) {
    const char* env = std::getenv(name);
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : fallback;
}

bool Large() {
    return EnvInt("SOLVER_BENCH_LARGE", 0) != 0;
}

// The Wilson score interval of `hits` in `n` at 95 %, as shares.
std::pair<double, double> Interval95(double hits, double n) {
    if (n <= 0) return {0.0, 1.0};
    constexpr double Z = 1.959964;
    const double p = hits / n, z2 = Z * Z;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = Z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

void SolveDeals(benchmark::State& state, DrawMode draw, std::uint64_t firstSeed) {
    const int count = EnvInt("SOLVER_BENCH_DEALS", Large() ? LARGE_DEALS : 100);
    const int budgetMs = EnvInt("SOLVER_BENCH_BUDGET_MS", Large() ? LARGE_BUDGET_MS : 10'000);
    std::vector<Position> deals;
    for (int i = 0; i < count; ++i) {
        deals.push_back(*Position::FromDeal(RandomDeal(firstSeed + static_cast<std::uint64_t>(i)), draw));
    }
    std::vector<Result> results(deals.size());
    for (auto _ : state) {
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < deals.size();) {
                Budget budget;
                budget.time = std::chrono::milliseconds(budgetMs);
                if (const int mb = EnvInt("SOLVER_BENCH_MEMORY_MB", 0))
                    budget.memoryBytes = static_cast<std::size_t>(mb) << 20;
                results[i] = Solve(deals[i], budget);
            }
        };
        std::vector<std::jthread> workers;
        const int threads = EnvInt("SOLVER_BENCH_THREADS",
                                   static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
        for (int t = 0; t < threads; ++t) workers.emplace_back(work);
    }
    int solved = 0, decided = 0;
    std::vector<double> decidedMs, allMs;
    double states = 0, seconds = 0;
    std::size_t peak = 0;
    const bool listUndecided = std::getenv("SOLVER_BENCH_LIST_UNDECIDED") != nullptr;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Result& r = results[i];
        if (listUndecided && r.status == Status::Unknown) {
            std::fprintf(stderr, "undecided draw %d seed %llu (%s)\n", static_cast<int>(draw),
                         static_cast<unsigned long long>(firstSeed + i), ReasonName(r.reason).data());
        }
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
    auto at = [](const std::vector<double>& v, double q) {
        return v.empty() ? 0.0 : v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
    };
    state.counters["deals"] = count;
    state.counters["decided_pct"] = 100.0 * decided / count;
    state.counters["solved_pct"] = 100.0 * solved / count;
    state.counters["median_ms_decided"] = at(decidedMs, 0.5);
    state.counters["p90_ms"] = at(allMs, 0.9);
    state.counters["worst_ms"] = allMs.empty() ? 0.0 : allMs.back();
    state.counters["worst_decided_ms"] = decidedMs.empty() ? 0.0 : decidedMs.back();
    state.counters["states_per_s"] = seconds > 0 ? states / seconds : 0.0;
    state.counters["peak_MB_per_solve"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    // Winnable deals are at least the solved ones and at most those plus the undecided ones.
    const auto low = Interval95(solved, count), high = Interval95(solved + (count - decided), count);
    state.counters["winnable_ci95_low_pct"] = 100.0 * low.first;
    state.counters["winnable_ci95_high_pct"] = 100.0 * high.second;
}

void Register(const char* name, DrawMode draw, std::uint64_t firstSeed) {
    benchmark::RegisterBenchmark(name,
                                 [draw, firstSeed](benchmark::State& s) { SolveDeals(s, draw, firstSeed); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
    if (Large()) {
        Register("BM_DrawOneLarge", DrawMode::One, LARGE_SEEDS);
        Register("BM_DrawThreeLarge", DrawMode::Three, LARGE_SEEDS);
    } else {
        Register("BM_DrawOne", DrawMode::One, BENCH_SEEDS);
        Register("BM_DrawOneSecondSet", DrawMode::One, SECOND_SEEDS);
        Register("BM_DrawThree", DrawMode::Three, BENCH_SEEDS);
        Register("BM_DrawThreeSecondSet", DrawMode::Three, SECOND_SEEDS);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
