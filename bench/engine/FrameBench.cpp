// SPDX-License-Identifier: MIT
// One headless frame of a table-sized scene: 2,000 idle objects and 200 running tweens.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"

namespace {

using namespace engine;

// A component with nothing to do, like most views between animations.
class Idle : public Component {};

void BuildScene(Engine& engine) {
    Scene& scene = engine.GetScene();
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // 40 groups of 50, like piles of card views.
    for (int g = 0; g < 40; ++g) {
        Object& group = scene.CreateObject("group", &canvas);
        group.Transform().anchoredPosition = {static_cast<float>(g % 8) * 90 - 315,
                                              static_cast<float>(g / 8) * 200 - 400};
        for (int i = 0; i < 49; ++i) {
            Object& o = scene.CreateObject("item", &group);
            o.Transform().sizeDelta = {96, 144};
            o.Transform().anchoredPosition = {0, -static_cast<float>(i) * 4};
            o.AddComponent<Image>().color = {static_cast<std::uint8_t>(i * 5), 120, 80, 255};
            o.AddComponent<Idle>();
        }
    }
    // 200 tweens long enough never to finish during the run.
    int n = 0;
    for (Object* group : canvas.Children())
        for (Object* item : group->Children()) {
            if (n >= 200) break;
            if (n % 2)
                engine.GetTweens().MoveAnchored(*item, {300, 300}, 1e6f);
            else
                engine.GetTweens().Rotate(*item, 360, 1e6f);
            ++n;
        }
}

void BM_HeadlessFrame(benchmark::State& state) {
    Engine engine(EngineConfig::Headless(720, 1280));
    BuildScene(engine);
    engine.StepFrames(2);
    for (auto _ : state) engine.Frame();
    state.counters["objects"] = static_cast<double>(engine.GetScene().ObjectCount());
    state.counters["tweens"] = static_cast<double>(engine.GetTweens().Count());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// The same frame drawn with the software renderer into a 720 x 1280 surface.
void BM_HeadlessFrameDrawn(benchmark::State& state) {
    Engine engine(EngineConfig::Headless(720, 1280));
    BuildScene(engine);
    engine.StepFrames(2);
    for (auto _ : state) {
        engine.Frame();
        engine.GetRenderer()->RenderScene(engine.GetScene());
    }
}
BENCHMARK(BM_HeadlessFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
