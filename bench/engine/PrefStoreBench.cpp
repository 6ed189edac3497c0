// SPDX-License-Identifier: MIT
// A save of 20 changed keys must stay well under one 60 fps frame (16 ms): the game saves
// progress from the main thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace {

void BM_PrefStoreSave20Keys(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefstore-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path dir = pattern;
    {
        auto store = engine::PrefStore::Open(dir / "prefs.db");
        // A store of realistic size: a few hundred keys, some holding JSON records.
        for (int i = 0; i < 300; ++i) store->SetString("record" + std::to_string(i), std::string(400, 'r'));
        store->Save();
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int k = 0; k < 10; ++k) store->SetInt("int" + std::to_string(k), round + k);
            for (int k = 0; k < 10; ++k)
                store->SetString("text" + std::to_string(k), "{\"round\":" + std::to_string(round) + "}");
            if (!store->Save()) {
                state.SkipWithError("save failed");
                break;
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PrefStoreSave20Keys)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
