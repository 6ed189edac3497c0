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

TEST(TranspositionTable, FillsUpToItsBudgetAndGrowsWhenWidened) {
    TranspositionTable table(1024 * sizeof(std::uint64_t));
    std::uint64_t key = 1;
    while (table.Add(key * 0x9e3779b97f4a7c15ULL) != TranspositionTable::Result::Full) ++key;
    EXPECT_LE(table.Bytes(), 1024 * sizeof(std::uint64_t));
    const std::size_t kept = table.Count();
    table.Widen(1 << 20);
    EXPECT_EQ(table.Add(key * 0x9e3779b97f4a7c15ULL), TranspositionTable::Result::Added);
    EXPECT_EQ(table.Count(), kept + 1);
    for (std::uint64_t k = 1; k < key; ++k) EXPECT_EQ(table.Add(k * 0x9e3779b97f4a7c15ULL), TranspositionTable::Result::Present);
}

}  // namespace
}  // namespace brimlow::solver
