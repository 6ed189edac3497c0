// SPDX-License-Identifier: MIT
// One frame of a mid-game table with cards in flight, drawn by the software renderer (the
// headless backend) at 720 x 1280, the size the art is made for, and at 540 x 960, the window's
// first size, where every picture is drawn scaled: the frame loop plus the full drawing of the scene.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "game/Card.h"
#include "game/Klondike.h"
#include "view/CardItem.h"
#include "view/CollectEffects.h"
#include "view/ShareData.h"
#include "view/StackItem.h"
#include "view/TableBackground.h"
#include "view/TableView.h"
#include "view/ViewTemplates.h"

namespace {

using namespace brimlow;

struct MidGame {
    Klondike game;
    std::unique_ptr<engine::Engine> engine;
    TableView* views = nullptr;

    explicit MidGame(int width = 720) {
        engine::Log::SetEnabled(false);
        ShareData::ResetReference();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig::Headless(width, width * 16 / 9));
        RegisterViewTemplates(*engine);
        engine::Scene& scene = engine->GetScene();
        engine::Object& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& background = scene.CreateObject("Background", &canvas).AddComponent<TableBackground>();
        background.currentRes = [] { return std::optional<std::string>("bg_wood_oak"); };
        views = &TableView::Create(canvas, game);
        engine::Object& root = views->Obj();
        game.Init();
        game.SetBorderOffset({0, 0, 10, 0});
        game.LayoutStacks(false);
        root.AddComponent<CollectEffects>().Attach(*views);
        // A shuffled deal played for a while: stock turned, cards sent where they fit.
        std::vector<int> order(52);
        std::iota(order.begin(), order.end(), 0);
        std::uint32_t s = 2024;
        for (int i = 51; i > 0; --i) {
            s = s * 1664525u + 1013904223u;
            std::swap(order[static_cast<size_t>(i)], order[s % static_cast<std::uint32_t>(i + 1)]);
        }
        game.NewGame(order);
        engine->RunFor(3.0);
        for (int round = 0; round < 12; ++round) {
            game.PressStock();
            engine->RunFor(0.5);
            for (int pile : {11, 0, 1, 2, 3, 4, 5, 6})
                if (Card* top = game.GetStack(pile)->GetTopCard(); top != nullptr && top->IsUp) {
                    game.TapCard(*top);
                    engine->RunFor(0.5);
                }
        }
    }
};

void BM_MidGameFrameWithMovingCards(benchmark::State& state) {
    MidGame table(static_cast<int>(state.range(1)));
    engine::Engine& engine = *table.engine;
    // 0 the whole table; 1 without the background; 2 the background alone (3 below).
    if (state.range(0) == 1) engine.GetScene().Find("Background")->SetActive(false);
    if (state.range(0) == 2) engine.GetScene().Find("GameRoot")->SetActive(false);
    state.SetLabel(std::string(state.range(0) == 0   ? "whole table"
                               : state.range(0) == 1 ? "cards and piles"
                               : state.range(0) == 2 ? "background"
                                                     : "what changed") +
                   (state.range(1) == 720 ? ", 720 x 1280" : ", 540 x 960"));
    engine::Renderer* renderer = engine.GetRenderer();
    // Six face-up cards keep flying between two places, as during a run of moves.
    std::vector<CardItem*> flyers;
    for (int id = 0; id < 52 && flyers.size() < 6; ++id)
        if (auto* item = static_cast<CardItem*>(table.views->GetCardView(id)); item->GetCard().IsUp)
            flyers.push_back(item);
    // 3: the whole table as the window draws it, only the part that changed since the last frame.
    const bool changedOnly = state.range(0) == 3;
    renderer->RenderScene(engine.GetScene());
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 18 == 0)
            for (size_t i = 0; i < flyers.size(); ++i) {
                const float x =
                    (frame / 18) % 2 ? 80.f + 90 * static_cast<float>(i) : 560.f - 70 * static_cast<float>(i);
                flyers[i]->MoveTo({x, -400.f - 60 * static_cast<float>(i)}, 0.3f, {});
            }
        engine.Frame();
        if (changedOnly) {
            renderer->RecordScene(engine.GetScene());
            renderer->DrawRecorded();
        } else {
            renderer->RenderScene(engine.GetScene());
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["objects"] = static_cast<double>(engine.GetScene().ObjectCount());
}
BENCHMARK(BM_MidGameFrameWithMovingCards)->ArgsProduct({{0, 1, 2, 3}, {720, 540}})->Unit(benchmark::kMillisecond);

// A frame of the same table left alone, as a window runs it at rest: the frame loop and the
// recording of the scene, which finds nothing new to draw.
void BM_MidGameFrameAtRest(benchmark::State& state) {
    MidGame table;
    engine::Engine& engine = *table.engine;
    engine.RunFor(2.0);
    engine::Renderer* renderer = engine.GetRenderer();
    renderer->RecordScene(engine.GetScene());
    std::int64_t redrawn = 0;
    for (auto _ : state) {
        engine.Frame();
        redrawn += renderer->RecordScene(engine.GetScene()) ? 1 : 0;
    }
    state.counters["redrawn"] = static_cast<double>(redrawn);
}
BENCHMARK(BM_MidGameFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
