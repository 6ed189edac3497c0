// SPDX-License-Identifier: MIT
// The one main of engine_bench: every *.cpp here joins that executable, so the benchmark
// files themselves define no main.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
