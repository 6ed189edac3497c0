// SPDX-License-Identifier: MIT
#include "solver/Position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "Fixtures.h"
#include "solver/Deal.h"
#include "solver/MoveGenerator.h"
#include "solver/Talon.h"

namespace brimlow::solver {
namespace {

TEST(CardLiterals, ParseAndNameUseTheGameIds) {
    struct Case {
        const char* text;
        int id;
    };
    for (const Case& c : std::vector<Case>{{"AC", 0}, {"KC", 12}, {"AH", 13}, {"10H", 22}, {"TH", 22}, {"KS", 38},
                                           {"KD", 51}, {"qd", 50}}) {
        const auto card = ParseCard(c.text);
        ASSERT_TRUE(card) << c.text;
        EXPECT_EQ(*card, c.id) << c.text;
    }
    for (const char* bad : {"", "A", "1H", "11S", "KX", "10", "AHH"}) EXPECT_FALSE(ParseCard(bad)) << bad;
    for (int id = 0; id < CARD_COUNT; ++id) EXPECT_EQ(*ParseCard(CardName(static_cast<CardId>(id))), id);
    EXPECT_TRUE(FitsOn(*ParseCard("8S"), *ParseCard("9H")));
    EXPECT_FALSE(FitsOn(*ParseCard("8D"), *ParseCard("9H")));
    EXPECT_FALSE(FitsOn(*ParseCard("7S"), *ParseCard("9H")));
}

TEST(DealOrder, TheDealTakesCardsFromTheEnd) {
    std::vector<int> order(52);
    std::iota(order.begin(), order.end(), 0);
    const auto p = Position::FromDeal(order, DrawMode::One);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->At(0, 0), 51);  // the last id is the bottom (and only) card of pile 0
    EXPECT_EQ(p->At(1, 0), 50);
    EXPECT_EQ(p->At(1, 1), 44);  // the second row starts at pile 1 once the first row is down
    EXPECT_EQ(p->Top(6), 24);
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        EXPECT_EQ(p->PileSize(j), j + 1);
        EXPECT_EQ(p->FaceDown(j), j);
    }
    EXPECT_EQ(p->TalonSize(), 24);
    EXPECT_EQ(p->Waste(), 0);
    EXPECT_EQ(p->TalonAt(0), 0);  // element 0 is the top of the stock, dealt first
    const Table t = p->ToTable();
    EXPECT_EQ(t.piles[STOCK_PILE].back().card, 0);
    EXPECT_EQ(t.piles[STOCK_PILE].front().card, 23);
}

TEST(DealOrder, BadTextIsRefusedWithAReason) {
    struct Case {
        std::string text;
        const char* reason;
    };
    std::string good = FormatDeal(RandomDeal(9));
    std::vector<Case> cases{{"", "not a number"},
                            {"1,2,3", "expected 52"},
                            {good + ",7", "twice"},
                            {"52" + good.substr(good.find(',')), "outside"},
                            {good.substr(0, good.rfind(',')) + ",x", "not a number"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseDeal(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(ParseDeal(good + "\r"), RandomDeal(9));
    EXPECT_EQ(RandomDeal(9), RandomDeal(9));
    EXPECT_NE(RandomDeal(9), RandomDeal(10));
}

TEST(TableInput, InvalidTablesAreRefused) {
    auto valid = [] {
        testing::TableLayout layout;
        layout.foundation = {13, 13, 13, 10};
        layout.tableau[0] = "-JD QD";
        layout.stock = "KD";
        return testing::MakeTable(layout);
    };
    ASSERT_TRUE(Position::FromTable(valid()));
    std::vector<std::pair<const char*, Table>> cases;
    {
        Table t = valid();
        t.piles[0] = testing::Cards("JD -QD");
        cases.emplace_back("face-down above face-up", t);
    }
    {
        Table t = valid();
        t.piles[STOCK_PILE].clear();
        cases.emplace_back("a card missing", t);
    }
    {
        Table t = valid();
        t.piles[1] = testing::Cards("KD");
        cases.emplace_back("a card twice", t);
    }
    {
        Table t = valid();
        std::swap(t.piles[10][2], t.piles[10][3]);
        cases.emplace_back("foundation out of order", t);
    }
    for (const auto& [name, table] : cases) EXPECT_FALSE(Position::FromTable(table)) << name;
}

TEST(PositionKey, PileOrderDoesNotMatterButContentDoes) {
    testing::TableLayout a;
    a.foundation = {10, 10, 10, 10};
    a.tableau = {"JC", "-QH JS", "", "KD", "", "", ""};
    a.stock = "QC KC JH KH QS KS JD QD";
    testing::TableLayout b = a;
    b.tableau = {"", "KD", "JC", "", "", "-QH JS", ""};
    testing::TableLayout c = a;
    c.tableau = {"JC", "QH JS", "", "KD", "", "", ""};  // same cards, QH face up
    EXPECT_EQ(testing::MakePosition(a).Key(), testing::MakePosition(b).Key());
    EXPECT_NE(testing::MakePosition(a).Key(), testing::MakePosition(c).Key());
}

TEST(PositionMoves, UndoRestoresEveryPositionOfARandomPlay) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        for (DrawMode draw : {DrawMode::One, DrawMode::Three}) {
            Position p = *Position::FromDeal(RandomDeal(seed), draw);
            DealRandom random(seed);
            std::vector<Move> played;
            std::vector<std::pair<std::uint64_t, Position::Code>> keys{{p.Key(), p.Codes()}};
            for (int step = 0; step < 60; ++step) {
                std::vector<Move> moves;
                SearchMoves(p, moves);
                if (moves.empty()) break;
                Move m = moves[random.Below(static_cast<std::uint32_t>(moves.size()))];
                p.Apply(m);
                played.push_back(m);
                keys.emplace_back(p.Key(), p.Codes());
                // The key is the one of the table built afresh.
                ASSERT_EQ(p.Key(), Position::FromTable(p.ToTable())->Key()) << "seed " << seed << " step " << step;
            }
            while (!played.empty()) {
                keys.pop_back();
                p.Undo(played.back());
                played.pop_back();
                ASSERT_EQ(std::pair(p.Key(), p.Codes()), keys.back());
            }
            EXPECT_EQ(p.ToTable().piles, Position::FromDeal(RandomDeal(seed), draw)->ToTable().piles);
        }
    }
}

// A position as the player sees it, piles in any order: the sorted piles with their faces, and
// the talon cards left.
std::pair<std::vector<std::vector<int>>, std::uint64_t> Canonical(const Position& p) {
    const Table t = p.ToTable();
    std::vector<std::vector<int>> piles;
    for (int j = 0; j < TABLEAU_COUNT; ++j) {
        piles.emplace_back();
        for (const TableCard& c : t.piles[j]) piles.back().push_back(c.card * 2 + c.faceUp);
    }
    std::sort(piles.begin(), piles.end());
    return {piles, p.TalonCards()};
}

TEST(PositionCodes, EqualExactlyForTheSamePositionAndKeptUpByMoves) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const DrawMode draw = seed % 2 ? DrawMode::One : DrawMode::Three;
        const Position start = *Position::FromDeal(RandomDeal(seed), draw);
        std::map<Position::Code, decltype(Canonical(start))> seen;
        DealRandom random(seed);
        for (int game = 0; game < 30; ++game) {
            Position p = start;
            for (int step = 0; step < 80; ++step) {
                std::vector<Move> moves;
                SearchMoves(p, moves);
                if (moves.empty()) break;
                Move m = moves[random.Below(static_cast<std::uint32_t>(moves.size()))];
                p.Apply(m);
                const auto canonical = Canonical(p);
                const auto [it, added] = seen.emplace(p.Codes(), canonical);
                ASSERT_EQ(it->second, canonical) << "seed " << seed << ": one code, two positions";
                // Built afresh from its table, the position says the same of every card (only
                // the talon's places are counted from the new talon).
                const Position rebuilt = *Position::FromTable(p.ToTable());
                auto cards = [](Position::Code c) {
                    c[2] &= ~Position::CODE_TALON_BITS;
                    return c;
                };
                ASSERT_EQ(cards(rebuilt.Codes()), cards(p.Codes())) << "seed " << seed << " step " << step;
            }
        }
        // And one position, one code: as many codes as positions.
        std::set<decltype(Canonical(start))> positions;
        for (const auto& [code, canonical] : seen) positions.insert(canonical);
        EXPECT_EQ(positions.size(), seen.size()) << "seed " << seed;
    }
}

TEST(TalonReach, DrawThreeShowsEveryThirdCardPerPass) {
    // Fresh seven-card talon: the deals show cards 2, 5 and then the last one, 6.
    const TalonReach& fresh = ReachFrom(DrawMode::Three, 7, 0);
    EXPECT_EQ(fresh.mask, (1u << 2) | (1u << 5) | (1u << 6));
    EXPECT_EQ(fresh.turns[2], 1);
    EXPECT_EQ(fresh.turns[6], 3);
    // After a card was played from the waste (four cards of the waste left), the chain shifts by one and
    // the next pass still offers the fresh pattern.
    const TalonReach& shifted = ReachFrom(DrawMode::Three, 7, 4);
    EXPECT_EQ(shifted.mask, (1u << 3) | (1u << 6) | (1u << 2) | (1u << 5));
    EXPECT_EQ(shifted.turns[2], 3);  // to the end, turn over, one deal
    // Draw one reaches every card.
    EXPECT_EQ(ReachFrom(DrawMode::One, 7, 3).mask, 0x7Fu);
}

TEST(TalonReach, WasteClassesAndTheWastesThatLeadToThem) {
    for (int size = 0; size <= Position::MAX_TALON; ++size) {
        for (int waste = 0; waste <= size; ++waste) {
            const std::uint32_t leading = WastesLeadingTo(DrawMode::Three, size, waste);
            for (int from = 0; from <= size; ++from) {
                bool reaches = false;
                for (int w = from, turns = 0; turns <= 2 * size + 2 && !reaches; ++turns) {
                    reaches = w == waste;
                    w = TurnStock(DrawMode::Three, size, w);
                }
                const int cls = WasteClassOf(DrawMode::Three, size, from);
                // One class, one future: the stock turns each of its wastes into every other.
                if (cls == WasteClassOf(DrawMode::Three, size, waste)) {
                    ASSERT_TRUE(reaches) << size << " cards, waste " << waste << " from " << from;
                }
                ASSERT_EQ(reaches, (leading >> cls & 1) != 0)
                    << size << " cards, waste " << waste << " from " << from;
                // Whatever the stock shows from the waste led to, it shows from the one leading there.
                const std::uint32_t shown = ReachFrom(DrawMode::Three, size, waste).mask;
                if (reaches) {
                    ASSERT_EQ(ReachFrom(DrawMode::Three, size, from).mask & shown, shown);
                }
            }
        }
    }
    EXPECT_EQ(WastesLeadingTo(DrawMode::One, 7, 4), 1u);
}

}  // namespace
}  // namespace brimlow::solver
