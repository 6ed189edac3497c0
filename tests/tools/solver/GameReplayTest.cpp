// SPDX-License-Identifier: MIT
// The solver against the game's real rules code: its solutions must win when played through the
// game, and its move generator must agree with the game's placement and pick-up tests.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/Log.h"
#include "game/Klondike.h"
#include "solver/Deal.h"
#include "solver/MoveGenerator.h"
#include "solver/Solver.h"

namespace brimlow {
namespace {

using solver::DrawMode;
using solver::Position;

// One game dealt from a given order. The tests move cards through the game's own calls, and Read()
// turns the resulting table into a solver Position, so the two sides can be compared at any step.
struct RealTable {
    Klondike game;
    RealTable(const std::vector<int>& order, bool draw3) {
        engine::Log::SetEnabled(false);
        game.Init();
        game.SetDrawMode(DrawModeOf(draw3));
        game.NewGame(order);
        game.SetAutoPlay(false);
    }
    // The game's table as the solver reads it.
    Position Read() const {
        // Piles are copied index for index, so the game and the solver must number them alike up
        // to PILE_COUNT. State 1 is face up; any other value is read as face down.
        solver::Table t;
        t.draw = game.IsDraw3() ? DrawMode::Three : DrawMode::One;
        const auto piles = game.GetAllStackCardIds();
        const auto faces = game.GetCardsState();
        for (int p = 0; p < solver::PILE_COUNT; ++p) {
            for (int id : piles[static_cast<size_t>(p)]) {
                t.piles[static_cast<size_t>(p)].push_back({static_cast<solver::CardId>(id), faces[static_cast<size_t>(id)] == 1});
            }
        }
        return *Position::FromTable(t);
    }
};

TEST(GameReplay, EverySolutionWinsThroughTheRulesCode) {
    for (bool draw3 : {false, true}) {
        int solved = 0;
        for (std::uint64_t seed = 100; seed < 300; ++seed) {
            const auto order = solver::RandomDeal(seed);
            solver::Budget budget;
            // Caps the search for each deal. Deals not solved within it are skipped, as they have
            // no solution to replay.
            budget.states = 20000;
            budget.time = std::chrono::milliseconds(0);
            const auto r = solver::Solve(*Position::FromDeal(order, draw3 ? DrawMode::Three : DrawMode::One), budget);
            if (r.status != solver::Status::Solved) continue;
            ++solved;
            RealTable table(order, draw3);
            for (std::size_t i = 0; i < r.steps.size(); ++i) {
                const auto& s = r.steps[i];
                if (s.kind == solver::Step::Kind::TurnStock) {
                    // A result of 0 counts as a refused press, which would put the game out of
                    // step with the solution.
                    ASSERT_NE(table.game.PressStock(), 0) << "seed " << seed << " step " << i;
                } else {
                    // A step names the card and its target pile only; the source is wherever the
                    // card lies now. One refused drop ends the test, since later steps build on
                    // it.
                    ASSERT_TRUE(table.game.DropCard(*table.game.GetCard(s.card), *table.game.GetStack(s.to)))
                        << "seed " << seed << " step " << i << " " << solver::StepText(s);
                }
            }
            EXPECT_TRUE(table.game.WinTest()) << "seed " << seed;
        }
        // Keeps the test from passing on a handful of replays: more than half of the 200 seeds
        // must be solved in each mode.
        EXPECT_GT(solved, 100) << "draw3 " << draw3;
    }
}

// (card, destination) pairs; every foundation counts as one destination, 7.
using MoveSet = std::set<std::pair<int, int>>;

MoveSet SolverMoves(const Position& p) {
    MoveSet out;
    for (const auto& m : solver::LegalMoves(p)) {
        // Foundations are merged because an ace fits any empty one, and the solver and the game
        // needn't name the same one.
        const bool home = m.kind == solver::MoveKind::TableauToFoundation || m.kind == solver::MoveKind::TalonToFoundation;
        out.insert({p.MovedCard(m), home ? 7 : m.to});
    }
    return out;
}

MoveSet GameMoves(Klondike& game) {
    MoveSet out;
    for (int from = 0; from <= Klondike::WASTE_OLDEST; ++from) {
        const Stack& pile = *game.GetStack(from);
        for (int i = 0; i < pile.GetSize(); ++i) {
            Card& card = *pile.GetCard(i);
            // Fingers reach every face-up tableau card, elsewhere only the top card.
            if (!card.IsUp || (!Klondike::IsTableau(from) && i + 1 != pile.GetSize())) continue;
            // Asked before any destination is tried: a card the game won't lift has no moves.
            if (!game.AddCardToMovementGameTest(card)) continue;
            // Foundations take one card at a time, so a card with others on top of it isn't tried
            // there.
            const bool single = i + 1 == pile.GetSize();
            for (int to = 0; to <= Klondike::FOUNDATION_LAST; ++to) {
                if (to == from || (Klondike::IsFoundation(to) && !single)) continue;
                // An ace moved between empty foundations changes nothing; the solver does not offer it.
                if (Klondike::IsFoundation(from) && Klondike::IsFoundation(to)) continue;
                // The set removes repeats: an ace that fits four empty foundations is entered
                // once, as (ace, 7).
                if (game.Test(*game.GetStack(to), card)) out.insert({card.Id, Klondike::IsFoundation(to) ? 7 : to});
            }
        }
    }
    return out;
}

TEST(GameReplay, LegalMovesAgreeWithTheGamesTestsInRandomPlay) {
    int compared = 0;
    for (bool draw3 : {false, true}) {
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            RealTable table(solver::RandomDeal(seed), draw3);
            // Gives each of the 60 games its own random seed: deal 1 uses 7 and 8 for the two
            // modes, deal 2 uses 14 and 15.
            solver::DealRandom random(seed * 7 + draw3);
            for (int step = 0; step < 120 && !table.game.WinTest(); ++step) {
                // Read afresh from the game at each step, so both move sets describe the same
                // table.
                const Position p = table.Read();
                const MoveSet ours = SolverMoves(p);
                ASSERT_EQ(ours, GameMoves(table.game)) << "seed " << seed << " step " << step;
                ++compared;
                // Play on: mostly a random legal move, sometimes the stock.
                if (ours.empty() || random.Below(4) == 0) {
                    // The result is ignored. A press that changes nothing still uses up one of the
                    // 120 steps, so the loop ends even when the game is stuck.
                    table.game.PressStock();
                    continue;
                }
                // A set is walked in sorted order, so the same seed picks the same moves and a
                // failure can be repeated.
                auto it = ours.begin();
                std::advance(it, random.Below(static_cast<std::uint32_t>(ours.size())));
                int to = it->second;
                // Turns the merged destination back into a real pile. When several foundations
                // accept the card, the last one is used.
                if (to == 7) {
                    for (int f = Klondike::FOUNDATION_FIRST; f <= Klondike::FOUNDATION_LAST; ++f) {
                        if (table.game.Test(*table.game.GetStack(f), *table.game.GetCard(it->first))) to = f;
                    }
                }
                ASSERT_TRUE(table.game.DropCard(*table.game.GetCard(it->first), *table.game.GetStack(to)));
            }
        }
    }
    // At most 2 * 30 * 120 = 7200 tables can be compared. The floor shows that the games didn't
    // end after a few steps.
    EXPECT_GT(compared, 3000);
}

}  // namespace
}  // namespace brimlow
