// SPDX-License-Identifier: MIT
#include "solver/TranspositionTable.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "solver/Deal.h"

namespace brimlow::solver {
namespace {

TEST(TranspositionTable, AddsAndRemovesLikeASet) {
    // Keys crowded onto few home slots make long probe runs that removals must keep intact; the
    // waste classes of one key share its home slot.
    TranspositionTable table(1 << 20);
    std::set<std::pair<std::uint64_t, int>> model;
    DealRandom random(5);
    for (int op = 0; op < 40000; ++op) {
        // The lowest five bits of a key are the table's own, and key bits 5 and up all 0 are
        // stored with bit 5 set: such keys are left out.
        const std::uint64_t k = (random.Next() & 0xff000000000ULL) | (random.Below(64) << 6);
        const int waste = static_cast<int>(random.Below(4));
        if (random.Below(3) == 0) {
            table.Remove(k, waste);
            model.erase({k, waste});
        } else {
            const auto r = table.Add(k, waste);
            ASSERT_NE(r, TranspositionTable::Result::Full);
            EXPECT_EQ(r == TranspositionTable::Result::Added, model.insert({k, waste}).second) << op;
        }
        ASSERT_EQ(table.Count(), model.size()) << op;
    }
    for (const auto& [k, waste] : model) {
        EXPECT_TRUE(table.Contains(k, 1u << waste));
        EXPECT_EQ(table.Add(k, waste), TranspositionTable::Result::Present);
    }
}

TEST(TranspositionTable, AKeyKnownWithACoveringWasteIsPresent) {
    TranspositionTable table(1 << 20);
    const std::uint64_t k = 0x9e3779b97f4a7c00ULL;
    ASSERT_EQ(table.Add(k, 4), TranspositionTable::Result::Added);
    EXPECT_TRUE(table.Contains(k, 1u << 4));
    EXPECT_FALSE(table.Contains(k, 1u << 1));
    EXPECT_FALSE(table.Contains(k + 32, 1u << 4));
    // Waste 1 is covered by 4 here; waste 7 only by itself.
    EXPECT_EQ(table.Add(k, 1, (1u << 1) | (1u << 4)), TranspositionTable::Result::Present);
    EXPECT_EQ(table.Add(k, 7), TranspositionTable::Result::Added);
    EXPECT_EQ(table.Count(), 2u);
    table.Remove(k, 4);
    EXPECT_EQ(table.Add(k, 1, (1u << 1) | (1u << 4)), TranspositionTable::Result::Added);
    EXPECT_TRUE(table.Contains(k, 1u << 7));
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
