// SPDX-License-Identifier: MIT
// klondike-deals: prints seeded random deals, one a line in the deal-order form that klondike-solve
// reads, so that a large run can be split and shared out by line.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <iostream>

#include "solver/Deal.h"

int main(int argc, char** argv) {
    CLI::App app{"Prints seeded random deals, one per line: 52 comma-separated card ids."};
    std::uint64_t first = 1000;
    std::uint64_t count = 1000;
    app.add_option("--first", first, "Seed of the first deal");
    app.add_option("--count", count, "Deals to print; the seeds follow on from the first");
    CLI11_PARSE(app, argc, argv);
    for (std::uint64_t i = 0; i < count; ++i) {
        std::cout << brimlow::solver::FormatDeal(brimlow::solver::RandomDeal(first + i)) << '\n';
    }
    return std::cout ? 0 : 1;
}
