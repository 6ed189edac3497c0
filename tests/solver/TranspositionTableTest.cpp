// SPDX-License-Identifier: MIT
#include "solver/TranspositionTable.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "solver/Deal.h"

namespace brimlow::solver {
namespace {

TEST(TranspositionTable, AddsAndRemovesLikeASet) {
    // Keys crowded onto few home slots make long probe runs that removals must keep intact.
    TranspositionTable table(1 << 20);
    std::unordered_set<std::uint64_t> model;
    DealRandom random(5);
    for (int op = 0; op < 40000; ++op) {
        // Even keys only: the table stores 0 as 1, so those two are one key.
        const std::uint64_t k = (random.Next() & 0xff000000000ULL) | (random.Below(64) * 2);
        if (random.Below(3) == 0) {
            table.Remove(k);
            model.erase(k);
        } else {
            const auto r = table.Add(k);
            ASSERT_NE(r, TranspositionTable::Result::Full);
            EXPECT_EQ(r == TranspositionTable::Result::Added, model.insert(k).second) << op;
        }
        ASSERT_EQ(table.Count(), model.size()) << op;
    }
    for (std::uint64_t k : model) EXPECT_EQ(table.Add(k), TranspositionTable::Result::Present);
}

}  // namespace
}  // namespace brimlow::solver
