// SPDX-License-Identifier: MIT
// klondike-solve as a user runs it: one answer per deal in input order, bad lines named on
// standard error while the others are still solved.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/TempDir.h"
#include "solver/Deal.h"

namespace {

struct CommandRun {
    int status;
    std::vector<std::string> out;
    std::string err;
};

CommandRun Solve(const std::string& input, const std::string& flags) {
    // A folder of its own: the tests of this file may run at the same time.
    const enginetest::TempDir dir("klondike-solve-test");
    const auto in = dir / "in.txt";
    const auto err = dir / "err.txt";
    std::ofstream(in) << input;
    const std::string command = std::string(KLONDIKE_SOLVE) + " " + flags + " " + in.string() + " 2>" + err.string();
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    std::string text;
    while (pipe && fgets(buffer, sizeof buffer, pipe)) text += buffer;
    run.status = pipe ? pclose(pipe) : -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) run.out.push_back(line);
    std::ifstream e(err);
    run.err.assign(std::istreambuf_iterator<char>(e), {});
    return run;
}

TEST(SolveCommand, AnswersEachDealAndNamesBadLines) {
    using brimlow::solver::FormatDeal;
    using brimlow::solver::RandomDeal;
    const std::string input = FormatDeal(RandomDeal(5)) + "\n1,2,3\n\n" + FormatDeal(RandomDeal(6)) + "\n";
    const CommandRun plain = Solve(input, "--jobs 2 --timeout 1");
    EXPECT_NE(plain.status, 0);
    ASSERT_EQ(plain.out.size(), 2u);
    for (const auto& line : plain.out) {
        EXPECT_TRUE(line.rfind("solved ", 0) == 0 || line.rfind("impossible ", 0) == 0 || line.rfind("unknown ", 0) == 0)
            << line;
    }
    EXPECT_NE(plain.err.find("line 2"), std::string::npos) << plain.err;
    EXPECT_NE(plain.err.find("expected 52"), std::string::npos) << plain.err;

    const CommandRun json = Solve(input, "--json --moves --draw 3 --jobs 2 --timeout 1");
    ASSERT_EQ(json.out.size(), 3u);
    const auto first = nlohmann::json::parse(json.out[0]);
    EXPECT_EQ(first["line"], 1);
    if (first["status"] == "solved") {
        EXPECT_EQ(first["steps"].size(), first["moves"].get<std::size_t>());
    }
    EXPECT_EQ(nlohmann::json::parse(json.out[1])["line"], 2);
    EXPECT_TRUE(nlohmann::json::parse(json.out[1]).contains("error"));
    EXPECT_EQ(nlohmann::json::parse(json.out[2])["line"], 4);

    EXPECT_NE(Solve(input, "--draw 2").status, 0) << "draw two is not a mode";
}

TEST(SolveCommand, SolvesTheSeededDealsKlondikeDealsPrints) {
    // The deals of a large run, split by line: the seeded deals in seed order, one answer each.
    FILE* pipe = popen((std::string(KLONDIKE_DEALS) + " --first 41 --count 3").c_str(), "r");
    ASSERT_TRUE(pipe);
    char buffer[4096];
    std::string deals;
    while (fgets(buffer, sizeof buffer, pipe)) deals += buffer;
    EXPECT_EQ(pclose(pipe), 0);
    std::string expected;
    for (std::uint64_t seed = 41; seed <= 43; ++seed) {
        expected += brimlow::solver::FormatDeal(brimlow::solver::RandomDeal(seed)) + "\n";
    }
    EXPECT_EQ(deals, expected);
    const CommandRun run = Solve(deals, "--jobs 1 --timeout 5 --memory 64");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.size(), 3u);
}

}  // namespace
