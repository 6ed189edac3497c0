// SPDX-License-Identifier: MIT
// klondike-search-trace: solves the seeded deals 1000..1199 in both draw modes under a fixed state
// budget and prints what each search did (status, states, steps and a digest of the steps), then
// the answers of the loss proofs along random games. Speed work on the search must leave this
// output unchanged; compare it before and after.
// Usage: klondike-search-trace [jobs [deals [games]]]
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "solver/Deadlock.h"
#include "solver/Deal.h"
#include "solver/MoveGenerator.h"
#include "solver/Solver.h"

namespace {

using namespace brimlow::solver;

constexpr std::uint64_t FIRST_SEED = 1000;
constexpr int DEAL_COUNT = 200;  // per draw mode
constexpr std::uint64_t STATE_BUDGET = 300000;
constexpr int GAME_COUNT = 20000;
constexpr int GAME_STEPS = 60;

std::uint64_t Digest(const std::vector<Step>& steps) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const Step& s : steps) {
        for (int v : {static_cast<int>(s.kind), s.card, s.from, s.to}) h = (h ^ static_cast<std::uint64_t>(v + 2)) * 0x100000001b3ULL;
    }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    const int jobs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const int deals = argc > 2 ? std::max(1, std::atoi(argv[2])) : DEAL_COUNT;
    struct Job {
        std::uint64_t seed;
        DrawMode draw;
    };
    std::vector<Job> work;
    for (DrawMode draw : {DrawMode::One, DrawMode::Three}) {
        for (int i = 0; i < deals; ++i) work.push_back({FIRST_SEED + static_cast<std::uint64_t>(i), draw});
    }
    std::vector<Result> results(work.size());
    std::atomic<std::size_t> next{0};
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < jobs; ++t) {
            workers.emplace_back([&] {
                for (std::size_t i; (i = next.fetch_add(1)) < work.size();) {
                    Budget b;
                    b.time = std::chrono::milliseconds(0);
                    b.states = STATE_BUDGET;
                    results[i] = Solve(*Position::FromDeal(RandomDeal(work[i].seed), work[i].draw), b);
                }
            });
        }
    }
    for (std::size_t i = 0; i < work.size(); ++i) {
        const Result& r = results[i];
        std::printf("draw %d seed %llu %s states %llu steps %zu digest %016llx\n", static_cast<int>(work[i].draw),
                    static_cast<unsigned long long>(work[i].seed), StatusName(r.status).data(),
                    static_cast<unsigned long long>(r.states), r.steps.size(), static_cast<unsigned long long>(Digest(r.steps)));
    }
    // Random games reach far more kinds of positions than the searches keep; the search's own
    // moves (all of them, in random order) keep the games near what the search sees.
    const int games = argc > 3 ? std::max(1, std::atoi(argv[3])) : GAME_COUNT;
    std::uint64_t positions = 0, deadlocked = 0, blocked = 0, answers = 0xcbf29ce484222325ULL;
    for (int g = 0; g < games; ++g) {
        const std::uint64_t seed = FIRST_SEED + static_cast<std::uint64_t>(g);
        Position p = *Position::FromDeal(RandomDeal(seed), g % 2 ? DrawMode::Three : DrawMode::One);
        DealRandom random(seed * 7919);
        std::vector<Move> moves;
        for (int step = 0; step < GAME_STEPS; ++step) {
            const bool lost = IsDeadlocked(p), stuck = HasBlockedCard(p);
            ++positions;
            deadlocked += lost;
            blocked += stuck;
            answers = (answers ^ (p.Key() + 2 * lost + stuck)) * 0x100000001b3ULL;
            moves.clear();
            SearchMoves(p, moves);
            if (moves.empty()) break;
            Move m = moves[random.Below(static_cast<std::uint32_t>(moves.size()))];
            p.Apply(m);
        }
    }
    std::printf("games %d positions %llu deadlocked %llu blocked %llu digest %016llx\n", games,
                static_cast<unsigned long long>(positions), static_cast<unsigned long long>(deadlocked),
                static_cast<unsigned long long>(blocked), static_cast<unsigned long long>(answers));
    return 0;
}
