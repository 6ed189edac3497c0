// SPDX-License-Identifier: MIT
// Headless rules benchmarks: the hint search on mid-game positions, and a whole game of 300
// player actions replayed and then undone action by action.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/Log.h"
#include "game/Klondike.h"

namespace brimlow {
namespace {

std::vector<int> ShuffledOrder(unsigned seed) {
    std::vector<int> order(52);
    for (int i = 0; i < 52; ++i) order[static_cast<size_t>(i)] = i;
    std::mt19937 rng(seed);
    for (size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[rng() % (i + 1)]);
    return order;
}

std::unique_ptr<Klondike> Deal(unsigned seed, bool draw3) {
    auto game = std::make_unique<Klondike>();
    game->Init();
    game->SetDrawMode(DrawModeOf(draw3));
    game->NewGame(ShuffledOrder(seed));
    return game;
}

// One player action: a stock press (card -1) or a drop of a card onto a pile.
struct Action {
    int card;
    int destination;
};

// Picks a random legal action: mostly drops when there are any, otherwise the stock.
Action RandomAction(Klondike& game, std::mt19937& rng) {
    std::vector<Action> drops;
    auto consider = [&](Card* card) {
        for (int d = 0; d <= 10; ++d) {
            if (d == card->StackId() || (!card->IsTopCard() && d >= 7)) continue;
            if (game.Test(*game.GetStack(d), *card)) drops.push_back({card->Id, d});
        }
    };
    for (int p = 0; p <= 6; ++p)
        for (Card* card : game.GetStack(p)->GetCards())
            if (card->IsUp) consider(card);
    if (Card* waste = game.GetPlayableWasteCard()) consider(waste);
    if (drops.empty() || rng() % 3 == 0) return {-1, 14};
    return drops[rng() % drops.size()];
}

bool Apply(Klondike& game, Action action) {
    if (action.card < 0) return game.PressStock() != 0;
    return game.DropCard(*game.GetCard(action.card), *game.GetStack(action.destination));
}

GameLoadData Snapshot(const Klondike& game) {
    GameLoadData data;
    data.randomCards = game.GetRandomCardIds();
    data.cardState = game.GetCardsState();
    data.stacks = game.GetAllStackCardIds();
    return data;
}

void BM_HintTestMidGame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    // 64 positions reached by 30 to 90 random actions from seeded deals of both modes.
    std::vector<std::unique_ptr<Klondike>> positions;
    for (unsigned seed = 1; positions.size() < 64; ++seed) {
        bool draw3 = seed % 2 == 0;
        auto game = Deal(seed, draw3);
        std::mt19937 rng(seed);
        int actions = 30 + static_cast<int>(seed % 61);
        for (int i = 0; i < actions && !game->WinTest(); ++i) Apply(*game, RandomAction(*game, rng));
        auto copy = std::make_unique<Klondike>();
        copy->Init();
        copy->SetDrawMode(DrawModeOf(draw3));
        copy->Load(Snapshot(*game));
        positions.push_back(std::move(copy));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(positions[i]->HintTest());
        i = (i + 1) % positions.size();
    }
}
BENCHMARK(BM_HintTestMidGame)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_Play300ActionsAndUndoAll(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    // The script is recorded once from seeded random play, then replayed exactly.
    const bool draw3 = state.range(0) != 0;
    std::vector<Action> script;
    {
        auto game = Deal(11, draw3);
        std::mt19937 rng(11);
        while (script.size() < 300 && !game->WinTest()) {
            Action action = RandomAction(*game, rng);
            if (Apply(*game, action)) script.push_back(action);
        }
    }
    auto game = Deal(11, draw3);
    for (auto _ : state) {
        game->ReplayGame();
        for (Action action : script) Apply(*game, action);
        while (game->Undo()) game->GetGameScore().Undo();
        benchmark::DoNotOptimize(game->GetGameScore().Score());
    }
    state.counters["actions"] = static_cast<double>(script.size());
}
BENCHMARK(BM_Play300ActionsAndUndoAll)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace brimlow

BENCHMARK_MAIN();
