// SPDX-License-Identifier: MIT
// The whole table scene on the headless engine (software drawing, 720 x 1280, virtual time):
// from a new engine to the first drawn frame of a restored game, and the memory of a session
// that plays many moves. The whole process is timed from outside with:
//   farm-bench -- app_bench --benchmark_filter=StartToFirstFrame --benchmark_min_time=0
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "app/scene/TableGame.h"
#include "app/scene/TablePresentation.h"
#include "control/KlondikeManager.h"
#include "control/TableSettle.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "game/Card.h"
#include "game/Klondike.h"

namespace {

using namespace brimlow;

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Session {
    // The table goes after the engine: the card views hold the game's cards.
    std::unique_ptr<TableGame> table;
    std::unique_ptr<engine::Engine> engine;

    explicit Session(const std::string& dataDir) {
        engine::EngineConfig config = engine::EngineConfig::Headless(720, 1280);
        config.dataDir = dataDir;
        engine = std::make_unique<engine::Engine>(config);
        engine::Object& canvas = engine->GetScene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        TableGame::Options options;
        options.shuffleSeed = 7;
        table = std::make_unique<TableGame>(*engine, canvas, options);
        PresentTable(*engine, canvas, *table);
    }
    ~Session() { engine.reset(); }

    void Settle() { SettleTable(*engine, table->Manager(), 60); }
    void Draw() { engine->GetRenderer()->RenderScene(engine->GetScene()); }
};

// A data folder holding a game in progress: a first launch deals and saves, a few moves, a pause.
// Made once and kept, so a timed process only restores.
std::string SavedGameFolder() {
    static const std::string folder = [] {
        auto dir = std::filesystem::temp_directory_path() / "solitaire_bench_saved_game";
        if (std::filesystem::exists(dir / "ready")) return dir.string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Session first(dir.string());
        first.Settle();
        for (int i = 0; i < 5; ++i) {
            first.table->Game().PressStock();
            first.Settle();
        }
        first.engine->Pause(true);
        std::filesystem::create_directories(dir / "ready");
        return dir.string();
    }();
    return folder;
}

void BM_StartToFirstFrameWithRestoredGame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const std::string folder = SavedGameFolder();
    for (auto _ : state) {
        Session session(folder);
        session.Settle();
        session.Draw();
        benchmark::DoNotOptimize(session.table->Game().GetStack(Klondike::WASTE_NEWEST)->Count());
    }
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_StartToFirstFrameWithRestoredGame)->Unit(benchmark::kMillisecond);

// Plays taps and stock presses for a few thousand moves with every animation drawn.
void BM_PlayingSessionMemory(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const std::string folder = SavedGameFolder();
    for (auto _ : state) {
        Session session(folder);
        session.Settle();
        Klondike& game = session.table->Game();
        for (int move = 0; move < 400; ++move) {
            if (move % 3 == 0)
                game.PressStock();
            else if (Card* top = game.GetStack(move % 7)->GetTopCard(); top != nullptr && top->IsUp)
                game.TapCard(*top);
            for (int f = 0; f < 6; ++f) {
                session.engine->StepFrames(1);
                session.Draw();
            }
            session.Settle();
        }
    }
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_PlayingSessionMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
