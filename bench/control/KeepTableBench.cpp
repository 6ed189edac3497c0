// SPDX-License-Identifier: MIT
// What writing the table after each move costs the table's own thread: the game's stored form
// built and written to the preference file, without waiting for the disk (as after a move) and
// waiting for it (as at a pause), for a game halfway through its winning line.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "data/GameSaveHelper.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/Klondike.h"
#include "solver/Deal.h"
#include "solver/Solver.h"

namespace brimlow {
namespace {

template <bool WAIT_FOR_DISK>
void KeepTable(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "keep-table-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::EngineConfig config = engine::EngineConfig::Headless();
        config.dataDir = pattern;
        engine::Engine engine(config);
        const auto order = solver::RandomDeal(1000);
        const auto line = solver::Solve(*solver::Position::FromDeal(order, DrawMode::One)).steps;
        Klondike game;
        game.Init();
        game.NewGame(order);
        for (std::size_t i = 0; i < line.size() / 2; ++i) {
            const solver::Step& s = line[i];
            if (s.kind == solver::Step::Kind::TurnStock)
                game.PressStock();
            else
                game.DropCard(*game.GetCard(s.card), *game.GetStack(s.to));
        }
        state.counters["records"] = static_cast<double>(game.GetRecordList().Count());
        int round = 0;
        for (auto _ : state) {
            // A new score each time, so that every write has a change to make.
            game.GetGameScore().AddTime(1);
            ++round;
            if (WAIT_FOR_DISK)
                GameSaveHelper::Save(game, GameMode::Random, 0, round, DrawMode::One);
            else
                GameSaveHelper::Keep(game, GameMode::Random, 0, round, DrawMode::One);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}

void BM_KeepTableAfterAMove(benchmark::State& state) { KeepTable<false>(state); }
void BM_SaveTableAtAPause(benchmark::State& state) { KeepTable<true>(state); }
BENCHMARK(BM_KeepTableAfterAMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveTableAtAPause)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimlow
