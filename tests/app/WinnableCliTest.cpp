// SPDX-License-Identifier: MIT
// "Still winnable?" through the driver: a winnable deal played into a lost position by one wrong
// move and played on, the verdict, the rewind back to just before it, and the win by following
// the hint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "control/ShuffledIds.h"
#include "control/SolverTable.h"
#include "engine/Log.h"
#include "game/Klondike.h"
#include "solver/Solver.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using apptest::CliProcess;
using brimlow::CardAndStack;
using brimlow::Klondike;

// A deal and the moves (the rules' hints) that lead from its start to a position that can still
// be won, where the next hint is the move that loses it.
struct WrongTurn {
    std::vector<int> order;
    std::vector<CardAndStack> moves;  // the last one loses the game
};

brimlow::solver::Status Verdict(const Klondike& game) {
    brimlow::solver::Budget budget;
    budget.time = std::chrono::milliseconds(20'000);
    return brimlow::solver::Solve(*brimlow::solver::Position::FromTable(brimlow::SolverTableOf(game)), budget).status;
}

bool Play(Klondike& game, const CardAndStack& move) {
    if (move.stackId == Klondike::STOCK) return game.PressStock() != 0;
    return game.DropCard(*game.GetCard(move.cardId), *game.GetStack(move.stackId));
}

// Follows the rules' hint on winnable deals until a hint would lose a game that could be won.
std::optional<WrongTurn> FindWrongTurn() {
    engine::Log::SetEnabled(false);
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
        WrongTurn turn{controltest::ShuffledIds(seed), {}};
        Klondike game;
        game.Init();
        game.NewGame(turn.order);
        if (Verdict(game) != brimlow::solver::Status::Solved) continue;
        for (int step = 0; step < 150; ++step) {
            const auto hint = game.HintTest();
            if (!hint) break;
            if (!Play(game, *hint)) break;
            turn.moves.push_back(*hint);
            const auto verdict = Verdict(game);
            if (verdict == brimlow::solver::Status::Impossible) return turn;
            if (verdict != brimlow::solver::Status::Solved) break;
        }
    }
    return std::nullopt;
}

class WinnableCliTest : public ::testing::Test {
protected:
    static Json Ask(CliProcess& cli, const Json& request) {
        const std::optional<std::string> answer = cli.Ask(request.dump());
        if (!answer) {
            ADD_FAILURE() << "no answer to " << request.dump();
            return Json::object();
        }
        return Json::parse(*answer, nullptr, false);
    }
    static void Move(CliProcess& cli, const CardAndStack& move) {
        if (move.stackId == Klondike::STOCK) {
            ASSERT_NE(Ask(cli, {{"op", "stock"}})["result"], 0);
        } else {
            ASSERT_EQ(Ask(cli, {{"op", "drag"}, {"card", move.cardId}, {"to", move.stackId}})["ok"], true)
                << move.ToString();
        }
    }
    static void Picture(CliProcess& cli, const std::string& name) {
        const auto file = std::filesystem::current_path() / ("winnable_" + name + ".png");
        EXPECT_EQ(Ask(cli, {{"op", "screenshot"}, {"file", file.string()}})["ok"], true);
    }
    static bool HasButton(CliProcess& cli, const std::string& end) {
        const Json ui = Ask(cli, {{"op", "ui"}});
        for (const Json& b : ui["buttons"])
            if (b.get<std::string>().ends_with(end)) return true;
        return false;
    }

    testsupport::TempDir dataDir{"winnable-cli"};
};

TEST_F(WinnableCliTest, ALostGameIsRewoundToItsWrongMoveAndWonByFollowingTheHint) {
    const std::optional<WrongTurn> turn = FindWrongTurn();
    ASSERT_TRUE(turn) << "no seeded deal whose hints lose a winnable game";
    CliProcess cli({"play", "--data-dir", dataDir.path.string(), "--seed", "9"});
    ASSERT_TRUE(cli.Started());
    ASSERT_EQ(Ask(cli, {{"op", "deal"}, {"order", turn->order}, {"draw3", false}})["ok"], true);
    EXPECT_EQ(Ask(cli, {{"op", "winnable"}})["winnable"], "yes");
    for (const CardAndStack& move : turn->moves) Move(cli, move);
    const Json lost = Ask(cli, {{"op", "winnable"}, {"seconds", 30}});
    ASSERT_EQ(lost["winnable"], "no") << lost.dump();
    EXPECT_TRUE(lost["ms"].is_number_integer());
    // The menu offers the rewind only now. (Pictures to look at: the top bar's verdict, the menu.)
    Picture(cli, "lost");
    ASSERT_EQ(Ask(cli, {{"op", "press"}, {"button", "Canvas/UIBottom/Pannel/Buttons/Menu"}})["ok"], true);
    EXPECT_TRUE(HasButton(cli, "/Content/Rewind"));
    Picture(cli, "lost_menu");
    Ask(cli, {{"op", "back"}});

    // Played on past the wrong move, the rewind goes back over every action since; so many undos
    // slide quicker than the player's own, and the rewind is over in under three seconds of play.
    constexpr int TURNS_AFTER = 20;
    for (int i = 0; i < TURNS_AFTER; ++i) ASSERT_NE(Ask(cli, {{"op", "stock"}})["result"], 0);
    const int before = Ask(cli, {{"op", "state"}})["time"].get<int>();
    const Json rewound = Ask(cli, {{"op", "rewind"}});
    EXPECT_EQ(rewound, Json({{"ok", true}, {"undone", 1 + TURNS_AFTER}}));
    EXPECT_LE(Ask(cli, {{"op", "state"}})["time"].get<int>() - before, 3);
    EXPECT_EQ(Ask(cli, {{"op", "winnable"}})["winnable"], "yes");
    Picture(cli, "rewound");
    // Nothing more to go back to: the table can be won.
    EXPECT_EQ(Ask(cli, {{"op", "rewind"}}), Json({{"ok", false}, {"undone", 0}}));

    // The hint now keeps to a winning line all the way.
    Json state = Ask(cli, {{"op", "state"}});
    for (int step = 0; step < 400 && !state["canAutoComplete"].get<bool>() && !state["win"].get<bool>(); ++step) {
        const Json hint = Ask(cli, {{"op", "hint"}})["hint"];
        ASSERT_FALSE(hint.is_null()) << "no hint after " << step << " moves";
        Move(cli, CardAndStack(hint[0].get<int>(), hint[1].get<int>(), hint[2].get<int>()));
        ASSERT_EQ(Ask(cli, {{"op", "winnable"}})["winnable"], "yes") << "hint " << hint.dump() << " lost the game";
        state = Ask(cli, {{"op", "state"}});
    }
    if (!state["win"].get<bool>()) {
        ASSERT_EQ(Ask(cli, {{"op", "autocomplete"}})["ok"], true) << state.dump();
    }
    ASSERT_EQ(Ask(cli, {{"op", "state"}})["win"], true);

    // The win counts as one after a rewind.
    const std::string file = (dataDir.path / "progress.json").string();
    ASSERT_EQ(Ask(cli, {{"op", "export"}, {"file", file}})["ok"], true);
    Json progress;
    std::ifstream(file) >> progress;
    const Json statistics = progress["statistics"]["Player_Statistics"];
    EXPECT_EQ(statistics["1"].value("wonAfterRewind", 0), 1) << statistics.dump();
    EXPECT_EQ(statistics["1"]["gameWin"], 1);
}

}  // namespace
