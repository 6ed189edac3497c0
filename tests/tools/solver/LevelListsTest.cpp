// SPDX-License-Identifier: MIT
// The committed deal lists: well formed, winnable, and easy where they promise to be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "HintPlayer.h"
#include "engine/Log.h"
#include "solver/Deal.h"
#include "solver/Solver.h"

namespace {

using namespace brimlow::solver;

std::vector<std::vector<int>> ReadList(const std::string& name) {
    // Without the variable, the lists are looked for below the working directory.
    const char* root = std::getenv("SOLITAIRE_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/resources/levels/" + name);
    std::vector<std::vector<int>> rows;
    std::string line;
    // A missing file leaves line empty, so the header check reports it and no rows come back.
    std::getline(in, line);
    EXPECT_EQ(line, "Id,Cards") << name;
    for (int number = 2; std::getline(in, line); ++number) {
        const auto comma = line.find(',');
        // Ids must count up from 0 without gaps, so a row's Id is also its index in the result.
        EXPECT_EQ(line.substr(0, comma), std::to_string(rows.size())) << name << ":" << number;
        std::string cards = line.substr(comma + 1);
        // The card list contains commas itself and may therefore be quoted. The first and last
        // characters are cut off.
        if (cards.size() >= 2 && cards.front() == '"') cards = cards.substr(1, cards.size() - 2);
        std::string error;
        const auto order = ParseDeal(cards, &error);
        EXPECT_TRUE(order) << name << ":" << number << " " << error;
        // A bad row is kept as an empty one, so the rows after it keep their indexes.
        rows.push_back(order.value_or(std::vector<int>{}));
    }
    return rows;
}

TEST(LevelLists, RowsArePermutationsProvedWinnableAndEasyFirst) {
    engine::Log::SetEnabled(false);
    for (int draw : {1, 3}) {
        const auto rows = ReadList("classic_" + std::to_string(draw) + ".csv");
        ASSERT_GE(rows.size(), 5000u);
        const DrawMode mode = draw == 3 ? DrawMode::Three : DrawMode::One;
        // A sample of the later rows, spread over the list, is proved again.
        DealRandom pick(static_cast<std::uint64_t>(draw));
        for (int i = 0; i < 8; ++i) {
            // Picks from row 40 to the last. The size check above keeps the subtraction from
            // wrapping round.
            const std::size_t row = 40 + pick.Below(static_cast<std::uint32_t>(rows.size() - 40));
            Budget budget;
            budget.time = std::chrono::milliseconds(0);
            budget.states = 300000;
            EXPECT_EQ(Solve(*Position::FromDeal(rows[row], mode), budget).status, Status::Solved) << draw << ":" << row;
        }
        // The first 40 rows must be won by following hints, in actions that never decrease: 60,
        // 60, 75 passes, 60, 75, 70 doesn't.
        int last = 0;
        for (std::size_t row = 0; row < 40; ++row) {
            const auto actions = brimlow::PlayByHints(rows[row], draw == 3);
            ASSERT_TRUE(actions) << "row " << row << " of draw " << draw << " is not won by following the hints";
            EXPECT_GE(*actions, last) << "row " << row;
            last = *actions;
        }
    }
}

}  // namespace
