// SPDX-License-Identifier: MIT
// klondike-levels: builds the prepared deal lists from a seed. Random deals are proved winnable
// by the solver (with a budget in positions, not time, so the same seed gives the same files on
// any machine); the first rows are deals that the game's own hints win, shortest first.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

#include "HintPlayer.h"
#include "engine/Log.h"
#include "solver/Deal.h"
#include "solver/Solver.h"

namespace {

using namespace brimlow::solver;

// Draws random deals for each draw mode, proves them in parallel and writes the chosen ones as a
// CSV list. Batches are added until enough deals are solved and enough of those are also won by
// hints. Worker threads fill in the candidates, and the main thread counts, sorts and selects
// after they have joined. Selection works with pointers into the candidate vector, so it must come
// after the last batch.
constexpr int EASY_ROWS = 40;

struct Candidate {
    std::vector<int> order;
    bool solved = false;
    // Filled in for solved deals alone; empty also means that the hints did not win.
    std::optional<int> hintActions;
};

// Writes beside the target and then renames over it. A row's id is its position in the list, and
// the deal is quoted because it contains commas.
bool WriteCsv(const std::filesystem::path& path, const std::vector<const Candidate*>& rows) {
    const auto temp = path.string() + ".tmp";
    {
        // The stream has its own block so that the file is closed before the rename.
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return false;
        out << "Id,Cards\n";
        for (std::size_t i = 0; i < rows.size(); ++i) out << i << ",\"" << FormatDeal(rows[i]->order) << "\"\n";
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds the prepared deal lists classic_1.csv and classic_3.csv."};
    std::uint64_t seed = 20240601;
    int rows = 5000;
    // The hardware count may be reported as 0, so at least one worker is kept.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::uint64_t states = 300000;
    std::string outDir = "resources/levels";
    app.add_option("--seed", seed, "Seed of the random deals");
    // The lower bound guarantees that the easy rows alone never exceed the requested size.
    app.add_option("--rows", rows, "Rows per file")->check(CLI::Range(EASY_ROWS, 1000000));
    app.add_option("--jobs", jobs, "Deals proved at once")->check(CLI::Range(1u, 1024u));
    app.add_option("--states", states, "Positions the solver may search per deal")->check(CLI::PositiveNumber);
    app.add_option("--out", outDir, "Folder for the CSV files");
    CLI11_PARSE(app, argc, argv);
    engine::Log::SetEnabled(false);

    for (int draw : {1, 3}) {
        // Multiplying by 4 keeps the streams of neighbouring seeds apart: seed 1 gives 5 and 7,
        // seed 2 gives 9 and 11.
        DealRandom random(seed * 4 + static_cast<std::uint64_t>(draw));
        std::vector<Candidate> candidates;
        std::size_t solved = 0, easy = 0;
        // Deals are drawn in batches and proved in parallel; each deal's answer depends on it alone.
        while (solved < static_cast<std::size_t>(rows) || easy < EASY_ROWS) {
            const std::size_t first = candidates.size();
            for (int i = 0; i < 512; ++i) candidates.push_back(Candidate{RandomDeal(random), false, std::nullopt});
            // Starts at the new batch, so earlier deals are not proved again; the second batch
            // covers indexes 512 to 1023.
            std::atomic<std::size_t> next{first};
            auto work = [&] {
                // Each fetch_add hands an index to one worker, so no two threads write the same
                // candidate, and the vector does not grow while they run.
                for (std::size_t i; (i = next.fetch_add(1)) < candidates.size();) {
                    Candidate& c = candidates[i];
                    Budget budget;
                    budget.time = std::chrono::milliseconds(0);
                    budget.states = states;
                    c.solved = Solve(*Position::FromDeal(c.order, draw == 3 ? DrawMode::Three : DrawMode::One), budget)
                                   .status == Status::Solved;
                    if (c.solved) c.hintActions = brimlow::PlayByHints(c.order, draw == 3);
                }
            };
            {
                std::vector<std::jthread> workers;
                // The threads join when this block ends, so the counting below sees finished
                // results.
                for (unsigned t = 0; t < jobs; ++t) workers.emplace_back(work);
            }
            // Recounted over all batches, not added to the previous totals.
            solved = easy = 0;
            for (const auto& c : candidates) {
                solved += c.solved;
                easy += c.solved && c.hintActions.has_value();
            }
            std::cerr << fmt::format("draw {}: {} deals, {} proved winnable, {} won by the hints\n", draw,
                                     candidates.size(), solved, easy);
        }
        std::vector<const Candidate*> easyRows, rest;
        for (const auto& c : candidates) {
            if (!c.solved) continue;
            if (c.hintActions) easyRows.push_back(&c);
            else rest.push_back(&c);
        }
        // A stable sort keeps equal action counts in drawing order, so the same seed gives the
        // same file.
        std::stable_sort(easyRows.begin(), easyRows.end(),
                         [](const Candidate* a, const Candidate* b) { return *a->hintActions < *b->hintActions; });
        // Hint-won deals beyond the first forty join the others in drawing order, which is random.
        std::vector<const Candidate*> table(easyRows.begin(), easyRows.begin() + EASY_ROWS);
        std::vector<const Candidate*> others(easyRows.begin() + EASY_ROWS, easyRows.end());
        others.insert(others.end(), rest.begin(), rest.end());
        std::sort(others.begin(), others.end());  // back to drawing order (candidates is one array)
        for (const Candidate* c : others) {
            // The batch loop ensured at least this many solved deals, so the table fills up: with
            // 5000 rows, 40 easy ones are followed by the first 4960 others.
            if (table.size() >= static_cast<std::size_t>(rows)) break;
            table.push_back(c);
        }
        const auto path = std::filesystem::path(outDir) / fmt::format("classic_{}.csv", draw);
        if (!WriteCsv(path, table)) {
            std::cerr << "klondike-levels: cannot write " << path << "\n";
            return 1;
        }
        std::cerr << fmt::format("wrote {} rows to {}\n", table.size(), path.string());
    }
    return 0;
}
