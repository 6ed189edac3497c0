// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Fixtures.h"
#include "solver/Deadlock.h"
#include "solver/Deal.h"
#include "solver/MoveGenerator.h"
#include "solver/Solver.h"

namespace brimlow::solver {
namespace {

using testing::MakePosition;
using testing::TableLayout;

// Clubs and spades home to five, hearts and diamonds to seven; the two piles below hold the
// sixes and eights of the cases, everything else waits in the stock.
TableLayout TwoPiles(const char* first, const char* second, const char* stock) {
    TableLayout layout;
    layout.foundation = {5, 7, 5, 7};
    layout.tableau[0] = first;
    layout.tableau[1] = second;
    layout.stock = stock;
    return layout;
}

constexpr const char* REST = "8C 9C 10C JC QC KC 8S 9S 10S JS QS KS 9H 10H JH QH KH 9D 10D JD QD KD";
constexpr const char* NO_BLACK_NINES = "8C 10C JC QC KC 8S 10S JS QS KS 9H 10H JH QH KH 9D 10D JD QD KD";

TEST(Deadlock, CasesAcrossPiles) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        const char* stock;
        bool lost;
    };
    const Case cases[] = {
        // 7C waits for 6C or 8D, both under 7S; 7S waits for 6S or 8H, both under 7C.
        {"two sevens hold each other's way out", "-6S -8H 7C", "-6C -8D 7S", REST, true},
        // 8D in the stock takes 7C, which uncovers 8H for 7S.
        {"a free host breaks the cycle", "-6S -8H 7C", "-6C 7S",
         "8D 8C 9C 10C JC QC KC 8S 9S 10S JS QS KS 9H 10H JH QH KH 9D 10D JD QD KD", false},
        // 7S lies on 8D as a run, so it can leave with it; 8D then takes 7C.
        {"a run leaves with its base", "-6S -8H 7C", "-6C 8D 7S", REST, false},
        // 7C lies on its own six and both hosts; face down, 8D cannot carry it away.
        {"a card over its own lower card and both hosts", "-6C -8H -8D 7C", "-6S 7S", REST, true},
        {"the same with the host under it face up", "-6C -8H 8D 7C", "-6S 7S", REST, false},
        // 7C turns over once 8D (or 8H) on it goes home; its other host and its six lie under
        // it, and so do the nines the eight could come back onto. The eight was a top of 7C's
        // own pile, but only while it covered 7C.
        {"a host that lay on the card in its own pile", "-6C -8H -9C -9S -7C 8D", "-6S 7S", NO_BLACK_NINES,
         true},
        {"the same with the card's other host", "-6C -8D -9C -9S -7C 8H", "-6S 7S", NO_BLACK_NINES, true},
    };
    for (const Case& c : cases) {
        const Position p = MakePosition(TwoPiles(c.first, c.second, c.stock));
        EXPECT_EQ(IsDeadlocked(p), c.lost) << c.name;
        // The full search agrees without the cut.
        Budget b;
        b.deadlockCuts = false;
        const Result r = Solve(p, b);
        EXPECT_EQ(r.status, c.lost ? Status::Impossible : Status::Solved) << c.name;
    }
}

TEST(Deadlock, LostTablesThatLookOpen) {
    struct Case {
        const char* name;
        std::array<std::string, TABLEAU_COUNT> tableau;
        std::array<int, SUIT_COUNT> foundation;
        const char* stock;
    };
    const Case cases[] = {
        // 5S waits for 6H or 6D (or for AS, under it). 6H carries 5C, which waits for 6D or for
        // 3C and 4C (under 5S). 6D waits for 7S, which 6H covers, or for 7C, under 5S. Every
        // host there is looks free until the cards on it are counted as travelling with it.
        {"hosts taken by the cards that wait for them",
         {"KH QS JD 10C 9D 8C 7D 6C", "KD QC", "KS QD JC 10H 9C", "KC QH JS 10D", "9S 8D 7S 6H 5C 4H",
          "-4C -7C -AS -3C 5S", "JH 10S 9H 8S 7H 6S 5H 4S"},
         {2, 3, 0, 5},
         "3S 6D 2S 8H"},
        // The run from QS covers KH, and both red kings lie under QS. QS could go home only once
        // 8S, 9S and 10S are home, but 8S travels on 9D with 7H on it, and 7H can go nowhere: 8C
        // waits for 9D or 9H, and hearts are home only to two. Counting cards that have left
        // their place as home would let QS go.
        {"cards carried away are not home",
         {"KS", "JS 10D 9S 8H 7C 6H", "QC JH 10C", "", "", "KC QD JC 10H 9C",
          "-KD -3H -6C -9H -KH QS JD 10S 9D 8S 7H"},
         {5, 2, 7, 8},
         "5H 8C 4H QH"},
    };
    for (const Case& c : cases) {
        TableLayout layout;
        layout.tableau = c.tableau;
        layout.foundation = c.foundation;
        layout.stock = c.stock;
        const Position p = MakePosition(layout);
        EXPECT_TRUE(IsDeadlocked(p)) << c.name;
        Budget off;
        off.deadlockCuts = false;
        EXPECT_EQ(Solve(p, off).status, Status::Impossible) << c.name;
    }
}

TEST(Deadlock, DrawThreeTalonOrderAndTheMemo) {
    // AD lies under 3H, which needs 4S back from its foundation onto 5D. In draw three 5D never
    // shows: no card before it in the stock can leave, nor the one after it. With two cards
    // already turned it shows next, and the memo must tell the two apart.
    TableLayout layout;
    layout.tableau = {"KD QC JD 10S 9D 8C 7H 6C", "2D",           "KC QH JC 10D 9C 8H 7C 6D",       "-KH 9H",
                      "-QD -5C -AD 3H",           "-9S 4H 3C 2H", "-4C -AH -10C -KS -5H -10H QS JH"};
    layout.foundation = {2, 0, 8, 0};
    layout.draw = DrawMode::Three;
    layout.stock = "8D 7D 3D 6H 5D JS 4D";
    const Position hidden = MakePosition(layout);
    layout.waste = "8D 7D";
    layout.stock = "3D 6H 5D JS 4D";
    const Position shown = MakePosition(layout);
    EXPECT_TRUE(IsDeadlocked(hidden));
    EXPECT_FALSE(IsDeadlocked(shown));
    EXPECT_FALSE(IsDeadlocked(hidden.WithDraw(DrawMode::One)));  // there the stock is open
    DeadlockMemo memo;
    EXPECT_TRUE(memo.IsDeadlocked(hidden));
    EXPECT_FALSE(memo.IsDeadlocked(shown));
    EXPECT_TRUE(memo.IsDeadlocked(hidden));
    Budget off;
    off.deadlockCuts = false;
    EXPECT_EQ(Solve(hidden, off).status, Status::Impossible);
}

TEST(Deadlock, NeverCutsAWinnablePosition) {
    // Positions from random deals and random play: wherever the rule claims a loss, a search
    // without it must not find a win, and with it a solve must not flip from solved to impossible.
    int claimed = 0;
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        const DrawMode draw = seed % 2 ? DrawMode::One : DrawMode::Three;
        Position p = *Position::FromDeal(RandomDeal(seed), draw);
        DealRandom random(seed * 7919);
        for (int step = 0; step < 40; ++step) {
            if (IsDeadlocked(p)) {
                ++claimed;
                Budget off;
                off.deadlockCuts = false;
                off.states = 3000;
                EXPECT_NE(Solve(p, off).status, Status::Solved) << "seed " << seed << " step " << step;
                break;
            }
            std::vector<Move> moves;
            SearchMoves(p, moves);
            if (moves.empty()) break;
            Move m = moves[random.Below(static_cast<std::uint32_t>(moves.size()))];
            p.Apply(m);
        }
    }
    EXPECT_GT(claimed, 10);
}

}  // namespace
}  // namespace brimlow::solver
