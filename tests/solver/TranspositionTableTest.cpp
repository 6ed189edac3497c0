// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "solver/Deal.h"
#include "solver/MoveGenerator.h"
#include "solver/TranspositionTable.h"

namespace brimlow::solver {
namespace {

// Keys of distinct positions along random plays of one deal, some with a demand.
std::vector<TableKey> DistinctKeys(std::size_t count) {
    std::vector<TableKey> keys;
    std::set<Position::Code> seen;
    DealRandom random(5);
    const Position start = *Position::FromDeal(RandomDeal(5), DrawMode::One);
    while (keys.size() < count) {
        Position p = start;
        for (int step = 0; step < 40 && keys.size() < count; ++step) {
            std::vector<Move> moves;
            SearchMoves(p, moves);
            if (moves.empty()) break;
            Move m = moves[random.Below(static_cast<std::uint32_t>(moves.size()))];
            p.Apply(m);
            if (!seen.insert(p.Codes()).second) continue;
            keys.push_back(TableKey::Of(p));
            if (p.PileSize(0) > 0) keys.push_back(TableKey::Of(p).WithDemand(FOLLOW_USE_FROM, p.Top(0)));
        }
    }
    keys.resize(count);
    return keys;
}

TEST(TranspositionTable, AddsAndRemovesLikeASet) {
    // Keys crowded onto few home slots (a test's few hash bits) make long probe runs that
    // removals must keep intact; the waste classes of one key share its home slot.
    const std::vector<TableKey> keys = DistinctKeys(600);
    TranspositionTable table(1 << 20, TableTestHooks{.hashBits = 5});
    std::set<std::pair<std::size_t, int>> model;
    DealRandom random(7);
    for (int op = 0; op < 20000; ++op) {
        const std::size_t k = random.Below(static_cast<std::uint32_t>(keys.size()));
        const int waste = static_cast<int>(random.Below(4));
        if (random.Below(3) == 0) {
            table.Remove(keys[k], waste);
            model.erase({k, waste});
        } else {
            const auto r = table.Add(keys[k], waste);
            ASSERT_NE(r, TranspositionTable::Result::Full);
            EXPECT_EQ(r == TranspositionTable::Result::Added, model.insert({k, waste}).second) << op;
        }
        ASSERT_EQ(table.Count(), model.size()) << op;
    }
    for (std::size_t k = 0; k < keys.size(); ++k) {
        for (int waste = 0; waste < 4; ++waste) {
            EXPECT_EQ(table.Contains(keys[k], 1u << waste), model.count({k, waste}) == 1) << k;
        }
    }
}

TEST(TranspositionTable, PositionsWhoseHashesAgreeStayApart) {
    // With four hash bits hundreds of positions share every hash; kept whole, each is its own,
    // while a table of hashes takes every later one for one already there.
    const std::vector<TableKey> keys = DistinctKeys(300);
    TranspositionTable whole(1 << 20, TableTestHooks{.hashBits = 4});
    TranspositionTable hashes(1 << 20, TableTestHooks{.hashBits = 4, .hashesOnly = true});
    int takenForAnother = 0;
    for (const TableKey& k : keys) {
        EXPECT_EQ(whole.Add(k), TranspositionTable::Result::Added);
        takenForAnother += hashes.Add(k) == TranspositionTable::Result::Present;
    }
    EXPECT_EQ(whole.Count(), keys.size());
    EXPECT_GE(takenForAnother, 280);
}

TEST(TranspositionTable, AKeyKnownWithACoveringWasteIsPresent) {
    TranspositionTable table(1 << 20);
    const std::vector<TableKey> keys = DistinctKeys(2);
    const TableKey& k = keys[0];
    ASSERT_EQ(table.Add(k, 4), TranspositionTable::Result::Added);
    EXPECT_TRUE(table.Contains(k, 1u << 4));
    EXPECT_FALSE(table.Contains(k, 1u << 1));
    EXPECT_FALSE(table.Contains(keys[1], 1u << 4));
    // Waste 1 is covered by 4 here; waste 7 only by itself.
    EXPECT_EQ(table.Add(k, 1, (1u << 1) | (1u << 4)), TranspositionTable::Result::Present);
    EXPECT_EQ(table.Add(k, 7), TranspositionTable::Result::Added);
    EXPECT_EQ(table.Count(), 2u);
    table.Remove(k, 4);
    EXPECT_EQ(table.Add(k, 1, (1u << 1) | (1u << 4)), TranspositionTable::Result::Added);
    EXPECT_TRUE(table.Contains(k, 1u << 7));
}

TEST(TranspositionTable, FillsUpToItsBudgetAndGrowsWhenWidened) {
    const std::vector<TableKey> keys = DistinctKeys(3000);
    TranspositionTable table(1024 * sizeof(Position::Code));
    std::size_t added = 0;
    while (table.Add(keys[added]) != TranspositionTable::Result::Full) ++added;
    EXPECT_LE(table.Bytes(), 1024 * sizeof(Position::Code));
    EXPECT_GT(added, 900u);
    table.Widen(1 << 20);
    EXPECT_EQ(table.Add(keys[added]), TranspositionTable::Result::Added);
    EXPECT_EQ(table.Count(), added + 1);
    for (std::size_t k = 0; k < added; ++k)
        EXPECT_EQ(table.Add(keys[k]), TranspositionTable::Result::Present);
}

}  // namespace
}  // namespace brimlow::solver
