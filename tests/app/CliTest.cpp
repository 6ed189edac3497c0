// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "control/ShuffledIds.h"
#include "game/Klondike.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using apptest::CliProcess;
using controltest::ShuffledIds;

// Plays the order on a table without views the way the driver scripts below do: follow the
// hint, touch the stock when it says so or says nothing. True when the table reaches the point
// where the auto-complete is offered, or with `toTheWin` the win itself.
bool HintPlayerReaches(const std::vector<int>& order, bool toTheWin = false) {
    // Uses the game's rules alone, with no child process and no views, so a search can try
    // thousands of deals quickly before one is sent to the driver.
    brimlow::Klondike game;
    game.Init();
    game.SetDrawMode(brimlow::DrawMode::One);
    game.NewGame(order);
    // The step limit ends a deal where the hints go round in circles. The two limits match the
    // ones the tests play by: 400 moves in PlayToTheAutoComplete and 500 in the test that wins
    // with keys. A deal found here therefore fits within the limit of the test that uses it.
    for (int step = 0; step < (toTheWin ? 500 : 400); ++step) {
        // The goal is tested before a move is made, so a position that already meets it needs no
        // step.
        if (toTheWin ? game.GetGameScore().IsWin() : game.AutoCompleteStartTest()) return true;
        const auto hint = game.HintTest();
        if (!hint || hint->stackId == brimlow::Klondike::STOCK) {
            // Zero means the press changed nothing. The next hint would then be the same, so the
            // deal is given up at once instead of using up the remaining steps.
            if (game.PressStock() == 0) return false;
        } else if (!game.DropCard(*game.GetCard(hint->cardId), *game.GetStack(hint->stackId))) {
            return false;
        }
    }
    // Running out of steps counts as a lost deal, even if more moves might have reached the goal.
    return false;
}

// Runs the command line driver as a child process and talks to it in JSON, one request line and
// one answer line at a time. Each test gets a data folder of its own. Processes started one after
// the other within a test share that folder, which is how the tests check what survives a restart.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    // The seed is fixed so that deals the driver draws itself repeat from run to run. A second
    // call within a test starts a new process on what the first one left in the folder, so the
    // first must have ended by then.
    std::unique_ptr<CliProcess> Start() {
        auto cli = std::make_unique<CliProcess>(
            std::vector<std::string>{"play", "--data-dir", folder.string(), "--seed", "9"});
        EXPECT_TRUE(cli->Started());
        return cli;
    }

    // With the game's log, which names every message posted, in errors.
    std::unique_ptr<CliProcess> StartLogged() {
        // The log file is emptied whenever a process is started this way, so the counts from
        // Logged begin at zero for that process.
        auto cli = std::make_unique<CliProcess>(
            std::vector<std::string>{"play", "--data-dir", folder.string(), "--seed", "9", "--log"},
            errors().string());
        EXPECT_TRUE(cli->Started());
        return cli;
    }
    std::filesystem::path errors() const { return folder / "stderr.txt"; }
    // Lines of the log so far that hold the text.
    int Logged(const std::string& text) const {
        // The file is read from its beginning on each call, and a line counts once however often
        // it holds the text. Tests either compare with a count taken earlier or rely on the
        // message not having been posted before.
        std::ifstream in(errors());
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // The button is named by its full object path, such as BAR + "Undo", not by its label.
    static Json Press(CliProcess& cli, const std::string& button) {
        return Ask(cli, {{"op", "press"}, {"button", button}});
    }
    static Json Dialogs(CliProcess& cli) { return Ask(cli, {{"op", "ui"}})["dialogs"]; }

    // A missing answer is recorded as a failure and replaced by an empty object, so that looking
    // up a field gives null and the test can go on to its own checks. Parsing runs without
    // exceptions: text that is not JSON comes back as a discarded value and is reported together
    // with the raw answer.
    static Json Ask(CliProcess& cli, const Json& request) {
        const std::optional<std::string> answer = cli.Ask(request.dump());
        if (!answer) {
            ADD_FAILURE() << "no answer to " << request.dump();
            return Json::object();
        }
        Json parsed = Json::parse(*answer, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << *answer;
        return parsed;
    }

    static Json State(CliProcess& cli) { return Ask(cli, {{"op", "state"}}); }

    // A deal the game's hints win, searched on a table without views.
    static std::vector<int> HintWonOrder() {
        // Tries seeds 1 to 2999 in order and returns the first deal whose hints lead to the offer
        // of the auto-complete. The last cards are left to the auto-complete itself. An empty
        // result means no seed qualified, which callers must check before dealing.
        for (std::uint64_t seed = 1; seed < 3000; ++seed)
            if (HintPlayerReaches(ShuffledIds(seed))) return ShuffledIds(seed);
        return {};
    }

    // Follows the hints (the stock when they say so or say nothing) until the auto-complete is offered.
    static void PlayToTheAutoComplete(CliProcess& cli) {
        // The state is read again after each move because the offer of the auto-complete is seen
        // only there. A failed ASSERT in this helper leaves the helper alone, and the calling test
        // continues with its next line.
        Json state = State(cli);
        int moves = 0;
        while (!state["canAutoComplete"].get<bool>() && moves < 400) {
            const Json hint = Ask(cli, {{"op", "hint"}})["hint"];
            // Null has to be tested first, since a null hint has no second element to read. Pile
            // 14 is the stock, the same pile the search above knows as Klondike::STOCK, so both
            // players make the same choice.
            if (hint.is_null() || hint[1] == 14) {
                const Json pressed = Ask(cli, {{"op", "stock"}});
                // A stock that does nothing would bring the same hint again, so the helper stops
                // here and reports the move number instead of running to its limit.
                ASSERT_NE(pressed["result"], 0) << "the stock did nothing after " << moves << " moves";
            } else {
                const Json dragged = Ask(cli, {{"op", "drag"}, {"card", hint[0]}, {"to", hint[1]}});
                ASSERT_EQ(dragged["ok"], true)
                    << "drag " << hint.dump() << " refused after " << moves << " moves";
            }
            ++moves;
            state = State(cli);
            // Neither a win nor any other state may come up on the way: the hints have to stop at
            // the offer, with the game still being played.
            ASSERT_EQ(state["state"], "Playing");
        }
        // The loop also ends after 400 moves, so this tells a reached offer from a spent limit.
        ASSERT_TRUE(state["canAutoComplete"].get<bool>());
    }

    testsupport::TempDir dataDir{"cli-test"};
    // A reference into dataDir, which must be declared before it: members are initialised in the
    // order of their declaration.
    const std::filesystem::path& folder = dataDir.path;
};

TEST_F(CliTest, PlaysAPreparedDealToAWinWithTheAutoComplete) {
    const std::vector<int> order = HintWonOrder();
    ASSERT_FALSE(order.empty()) << "no deal in the searched seeds is won by following hints";

    auto cli = Start();
    EXPECT_EQ(Ask(*cli, {{"op", "deal"}, {"order", order}, {"draw3", false}}), Json({{"ok", true}}));
    Json state = State(*cli);
    // A deal given by its order carries the level code 99999. The options test below relies on
    // this when it takes a smaller code as the sign of a prepared deal.
    EXPECT_EQ(state["levelCode"], 99999);
    EXPECT_EQ(state["state"], "Started");
    // The tableau takes 1 + 2 + ... + 7 = 28 cards, which leaves 52 - 28 = 24 on the stock.
    EXPECT_EQ(state["piles"][14].size(), 24u);

    PlayToTheAutoComplete(*cli);
    EXPECT_EQ(Ask(*cli, {{"op", "autocomplete"}})["ok"], true);
    state = State(*cli);
    EXPECT_EQ(state["win"], true);
    EXPECT_EQ(state["state"], "GameComplete");
    // Piles 7 to 10 are the foundations. With 13 cards on each, 4 x 13 = 52, no card is left
    // anywhere else.
    for (int f = 7; f <= 10; ++f) EXPECT_EQ(state["piles"][f].size(), 13u);
    // A second start has nothing to do.
    EXPECT_EQ(Ask(*cli, {{"op", "autocomplete"}})["ok"], false);

    // Nothing plays on a won table: a king taken down could be won with again.
    const Json won = State(*cli);
    // Piles are listed from the bottom up, so the last card of a full foundation is its king.
    const int king = won["piles"][7].back();
    const Json undo = Ask(*cli, {{"op", "undo"}});
    EXPECT_EQ(undo["ok"], false);
    // A refused undo gives a reason in its answer, while the four requests below are refused with
    // a bare false. The comparison with the whole object also makes sure that those carry no error
    // text.
    EXPECT_NE(undo.value("error", "").find("won"), std::string::npos) << undo.dump();
    const Json refused = Json({{"ok", false}});
    EXPECT_EQ(Ask(*cli, {{"op", "stock"}}), refused);
    EXPECT_EQ(Ask(*cli, {{"op", "tap"}, {"card", king}}), refused);
    EXPECT_EQ(Ask(*cli, {{"op", "drag"}, {"card", king}, {"to", 0}}), refused);
    EXPECT_EQ(Ask(*cli, {{"op", "magic"}}), refused);
    EXPECT_EQ(State(*cli), won);
    // The next deal plays again.
    ASSERT_EQ(Ask(*cli, {{"op", "new"}, {"mode", "Winnable"}})["ok"], true);
    // The result says that the stock acted and is not a number of cards: draw-three games also
    // answer 1, as the test of the saved table expects.
    EXPECT_EQ(Ask(*cli, {{"op", "stock"}})["result"], 1);
}

TEST_F(CliTest, WinsAPreparedDealWithKeysAlone) {
    std::vector<int> order;
    // The search asks for the win itself here, because this test never sends the auto-complete
    // request and has to play each card home with keys.
    for (std::uint64_t seed = 1; seed < 3000 && order.empty(); ++seed)
        if (HintPlayerReaches(ShuffledIds(seed), true)) order = ShuffledIds(seed);
    ASSERT_FALSE(order.empty()) << "no deal in the searched seeds is won by following hints";

    auto cli = Start();
    ASSERT_EQ(Ask(*cli, {{"op", "deal"}, {"order", order}, {"draw3", false}})["ok"], true);
    EXPECT_EQ(Ask(*cli, {{"op", "cursor"}}), Json({{"ok", true}, {"cursor", nullptr}}))
        << "hidden until an arrow";
    auto key = [&](const char* name) {
        ASSERT_EQ(Ask(*cli, {{"op", "key"}, {"key", name}}), Json({{"ok", true}}));
    };
    auto cursor = [&] { return Ask(*cli, {{"op", "cursor"}})["cursor"]; };
    key("Left");
    // The first id of the order is the top card of the stock, so the expected card is known
    // without asking for the state.
    EXPECT_EQ(cursor(), Json({{"pile", 14}, {"card", order.front()}})) << "shown on the stock, its top card";
    // Right until the cursor stands on the pile (the waste counts as its playable card's pile).
    auto walkTo = [&](int pile) {
        // Only the Right key is used, even for a pile to the left of the cursor, so this relies on
        // the cursor going round the table. The limit of 13 presses ends the walk if it never gets
        // there, and the check after it reports where the cursor stands.
        for (int i = 0; i < 13 && cursor()["pile"] != pile; ++i) key("Right");
        ASSERT_EQ(cursor()["pile"], pile);
    };

    int moves = 0;
    Json state = State(*cli);
    while (!state["win"].get<bool>() && moves < 500) {
        const Json hint = Ask(*cli, {{"op", "hint"}})["hint"];
        if (hint.is_null() || hint[1] == 14) {
            walkTo(14);
            key("Space");
        } else {
            const int card = hint[0];
            // The hint names the card but not the pile it lies on, so the piles of the last state
            // are searched. If the card were in none of them, -1 would stay and the walk would
            // fail its check.
            int from = -1;
            for (int p = 0; p < 15; ++p)
                for (const Json& id : state["piles"][p])
                    if (id == card) from = p;
            walkTo(from);
            // The card to move may lie under others of its run, and Up climbs towards it one card
            // at a time. A tableau pile holds at most 6 face-down cards and a run of 13, 19 in
            // all, so 20 presses are enough.
            for (int i = 0; i < 20 && cursor()["card"] != card; ++i) key("Up");
            ASSERT_EQ(cursor()["card"], card) << "move " << moves;
            // The first key picks the card up and the second puts it down on the target. Even
            // moves use Space and then Return, odd moves the reverse, so both keys are tried in
            // both roles.
            key(moves % 2 == 0 ? "Space" : "Return");
            walkTo(hint[1]);
            key(moves % 2 == 0 ? "Return" : "Space");
        }
        const Json after = State(*cli);
        // Only the piles are compared, because other fields can change without a card having
        // moved. A move without effect stops the test here, at the hint that caused it.
        ASSERT_NE(after["piles"], state["piles"]) << "hint " << hint.dump() << " did nothing after " << moves;
        state = after;
        ++moves;
    }
    EXPECT_EQ(state["win"], true);
    EXPECT_EQ(state["state"], "GameComplete");
    for (int f = 7; f <= 10; ++f) EXPECT_EQ(state["piles"][f].size(), 13u);
}

TEST_F(CliTest, AKilledProcessFindsExactlyTheTableSavedAtPause) {
    Json saved;
    {
        // The inner scope ends the first process before the second one opens the same folder.
        auto cli = Start();
        ASSERT_EQ(Ask(*cli, {{"op", "deal"}, {"order", ShuffledIds(77)}, {"draw3", true}})["ok"], true);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Ask(*cli, {{"op", "stock"}})["result"], 1);
        const Json hint = Ask(*cli, {{"op", "hint"}})["hint"];
        if (!hint.is_null() && hint[1] != 14) Ask(*cli, {{"op", "drag"}, {"card", hint[0]}, {"to", hint[1]}});
        // After 4.5 seconds the clock must show at least 4 whole seconds, so the check below can
        // tell that the playing time is saved too.
        EXPECT_EQ(Ask(*cli, {{"op", "wait"}, {"seconds", 4.5}}), Json({{"ok", true}}));
        EXPECT_EQ(Ask(*cli, {{"op", "pause"}}), Json({{"ok", true}}));
        // The state is read after the pause and before the kill, with no request in between that
        // could change the table, so it is what the stored game has to match.
        saved = State(*cli);
        cli->Kill();
        const int status = cli->Wait();
        // SIGKILL cannot be caught, so nothing can be saved on the way out. Death by signal proves
        // that the process did not end normally first and write its table then.
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    EXPECT_EQ(saved["state"], "Playing");
    EXPECT_GE(saved["time"].get<int>(), 4);
    EXPECT_GT(saved["records"].get<int>(), 0);

    auto cli = Start();
    const Json restored = State(*cli);
    EXPECT_EQ(restored, saved);

    // The same holds for a restart inside one run.
    EXPECT_EQ(Ask(*cli, {{"op", "stock"}})["ok"], true);
    EXPECT_EQ(Ask(*cli, {{"op", "pause"}}), Json({{"ok", true}}));
    // Taken after the pause, so the expected state is the one that was stored and not one from
    // before the stock was pressed.
    const Json again = State(*cli);
    EXPECT_EQ(Ask(*cli, {{"op", "restart"}}), Json({{"ok", true}}));
    EXPECT_EQ(State(*cli), again);
}

TEST_F(CliTest, AKilledProcessFindsTheTableOfItsLastMoveOrUndoWithoutAPause) {
    // An undo changes the table without adding a move, so it is tried separately: the stored game
    // has to follow it as well.
    for (const bool endWithUndo : {false, true}) {
        SCOPED_TRACE(endWithUndo ? "ended with an undo" : "ended with a move");
        Json last;
        {
            auto cli = Start();
            ASSERT_EQ(Ask(*cli, {{"op", "deal"}, {"order", ShuffledIds(78)}, {"draw3", false}})["ok"], true);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(Ask(*cli, {{"op", "stock"}})["result"], 1);
            const Json hint = Ask(*cli, {{"op", "hint"}})["hint"];
            ASSERT_FALSE(hint.is_null());
            if (hint[1] == 14) {
                EXPECT_EQ(Ask(*cli, {{"op", "stock"}})["result"], 1);
            } else {
                EXPECT_EQ(Ask(*cli, {{"op", "drag"}, {"card", hint[0]}, {"to", hint[1]}})["ok"], true);
            }
            if (endWithUndo) {
                EXPECT_EQ(Ask(*cli, {{"op", "undo"}})["ok"], true);
            }
            last = State(*cli);
            cli->Kill();
            ASSERT_TRUE(WIFSIGNALED(cli->Wait()));
        }
        // Four stock presses and one more move make 5 records. An undo takes its record away
        // again, which leaves 4.
        EXPECT_EQ(last["records"].get<int>(), endWithUndo ? 4 : 5);
        auto cli = Start();
        Json restored = State(*cli);
        // The clock went on for the cards to land after the table was written.
        EXPECT_LE(last["time"].get<int>() - restored["time"].get<int>(), 1);
        // Once the difference in time has been checked, the value is levelled so that all other
        // fields can be compared exactly in one step.
        restored["time"] = last["time"];
        EXPECT_EQ(restored, last);
    }
}

TEST_F(CliTest, MalformedLinesAreRefusedAndChangeNothing) {
    auto cli = Start();
    ASSERT_EQ(Ask(*cli, {{"op", "new"}, {"mode", "Random"}})["ok"], true);
    ASSERT_EQ(Ask(*cli, {{"op", "stock"}})["ok"], true);
    const Json before = State(*cli);

    std::vector<int> duplicate = ShuffledIds(1);
    // The order keeps its length of 52 but holds one card twice and lacks another, so a check of
    // the length alone would let it through.
    duplicate[0] = duplicate[1];
    // Correctly closed brackets, 20000 deep: the driver has to answer this with an error too,
    // without running out of stack.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // Several entries sit just past a limit: card 52 follows the last card, 51, and pile 15
    // follows the last pile, 14. 18446744073709551615 is 2^64 - 1, which turns into -1 when forced
    // into a signed 64-bit number. The thirtieth of February has the right form but is no day.
    const std::vector<std::string> lines = {
        "not json",
        "",
        "[1,2,3]",
        "{}",
        R"({"op":5})",
        R"({"op":"fly"})",
        R"({"op":"tap","card":52})",
        R"({"op":"tap","card":-1})",
        R"({"op":"tap"})",
        R"({"op":"tap","card":"3"})",
        R"({"op":"tap","card":1e30})",
        R"({"op":"tap","card":18446744073709551615})",
        R"({"op":"drag","card":3,"to":15})",
        R"({"op":"drag","card":3})",
        R"({"op":"deal","order":[1,2]})",
        Json({{"op", "deal"}, {"order", duplicate}}).dump(),
        R"({"op":"deal","order":"everything"})",
        R"({"op":"new","mode":"Hard"})",
        R"({"op":"new","date":"2024-02-30"})",
        R"({"op":"new","date":"tomorrow"})",
        R"({"op":"new","draw3":"yes"})",
        R"({"op":"wait","seconds":-1})",
        R"({"op":"wait","seconds":"1"})",
        R"({"op":"magic","free":"yes"})",
        R"({"op":"key","key":"Bogus"})",
        R"({"op":"key","key":5})",
        R"({"op":"key"})",
        R"({"op":"state")",
        "{\"op\":\"st\xff\xfe\"}",
        deep,
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line.substr(0, 60));
        // Sent through the process itself, because the fixture's Ask can only send well-formed
        // JSON. Even the empty line must get an answer: if one were left out, each later answer
        // would be matched with the wrong request.
        const std::optional<std::string> answer = cli->Ask(line);
        ASSERT_TRUE(answer.has_value());
        const Json parsed = Json::parse(*answer, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << *answer;
        EXPECT_EQ(parsed["ok"], false);
        ASSERT_TRUE(parsed.contains("error"));
        EXPECT_FALSE(parsed["error"].get<std::string>().empty());
    }
    EXPECT_EQ(State(*cli), before);
}

TEST_F(CliTest, AnswersKeepTheFieldOrderOfTheProtocol) {
    auto cli = Start();
    // The cases run in this order in one process, so the new game comes first and gives the
    // requests after it a table to work on.
    struct Case {
        std::string line;
        std::vector<std::string> keys;
    } cases[] = {
        {R"({"op":"new","mode":"Winnable"})", {"ok", "levelCode"}},
        {R"({"op":"stock"})", {"ok", "result"}},
        {R"({"op":"fly"})", {"ok", "error"}},
        {R"({"op":"key","key":"Down"})", {"ok"}},
        {R"({"op":"cursor"})", {"ok", "cursor"}},
        {R"({"op":"state"})",
         {"piles", "up", "score", "steps", "time", "win", "state", "canAutoComplete", "records", "levelCode",
          "draw3"}},
        {R"({"op":"ui"})", {"ok", "dialogs", "buttons", "texts", "cursor"}},
        {R"({"op":"press","button":"Canvas"})", {"ok", "error"}},
        {R"({"op":"back"})", {"ok", "handled"}},
        {R"({"op":"settings"})",
         {"ok", "draw3", "sound", "hint", "leftHand", "magic", "language", "theme", "cardBack", "cardFront",
          "stars", "coins", "winProgress"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<std::string> answer = cli->Ask(c.line);
        ASSERT_TRUE(answer.has_value());
        // The plain Json type sorts its keys by name, which would hide the order being tested. The
        // ordered type keeps them as they stood in the line.
        const auto parsed = nlohmann::ordered_json::parse(*answer, nullptr, false);
        ASSERT_TRUE(parsed.is_object()) << *answer;
        std::vector<std::string> keys;
        for (const auto& item : parsed.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, c.keys) << *answer;
    }
}

TEST_F(CliTest, ADragOntoTheCardsOwnPileIsADropThatSlidesBack) {
    // A deal whose first hint moves a tableau top card: a tap on that card would move it.
    // (The rules' hint of a table without views: the driver's hint may follow the solver's line.)
    std::vector<int> order;
    Json hint;
    for (std::uint64_t seed = 1; seed < 200 && order.empty(); ++seed) {
        brimlow::Klondike game;
        game.Init();
        game.NewGame(ShuffledIds(seed));
        const auto found = game.HintTest();
        // The target has to be a tableau pile and the card the top one of its own pile, so that
        // exactly one card moves and a tap would have somewhere to send it.
        if (found && found->stackId < 7 &&
            game.GetCard(found->cardId)->GetStack()->GetTopCard()->Id == found->cardId) {
            order = ShuffledIds(seed);
            hint = Json::array({found->cardId, found->stackId});
        }
    }
    ASSERT_FALSE(order.empty());
    auto cli = Start();
    ASSERT_EQ(Ask(*cli, {{"op", "deal"}, {"order", order}, {"draw3", false}})["ok"], true);
    const Json before = State(*cli);
    // The hint tells only where the card goes, so its own pile is looked up among the seven
    // tableau piles of the driver's state.
    int own = -1;
    for (int p = 0; p < 7; ++p)
        for (const Json& id : before["piles"][p])
            if (id == hint[0]) own = p;
    ASSERT_GE(own, 0);
    // If the driver treated this drag as a tap, the card would go to another pile and the piles
    // would differ. The hinted drop at the end shows that the card could move at all, so the
    // refusal comes from the target.
    EXPECT_EQ(Ask(*cli, {{"op", "drag"}, {"card", hint[0]}, {"to", own}}), Json({{"ok", false}}));
    EXPECT_EQ(State(*cli)["piles"], before["piles"]);
    // The hinted drop itself goes through.
    EXPECT_EQ(Ask(*cli, {{"op", "drag"}, {"card", hint[0]}, {"to", hint[1]}}), Json({{"ok", true}}));
}

TEST_F(CliTest, TapAndDragActOnlyOnTheCardNamed) {
    auto cli = Start();
    ASSERT_EQ(Ask(*cli, {{"op", "deal"}, {"order", ShuffledIds(5)}, {"draw3", false}})["ok"], true);
    // Four cards are drawn so that pile 13 holds more than one card and has a covered one to test,
    // which is asserted below.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(Ask(*cli, {{"op", "stock"}})["result"], 1);
    const Json before = State(*cli);

    // Cards a press cannot reach alone: face-down tableau cards (a press there picks up the
    // face-up cards above them), stock cards (a press there is a touch of the stock) and the
    // oldest waste cards under the top of their pile.
    std::vector<int> unreachable;
    for (int p = 0; p < 7; ++p)
        for (const Json& id : before["piles"][p])
            if (before["up"][id.get<int>()] == 0) unreachable.push_back(id);
    for (const Json& id : before["piles"][14]) unreachable.push_back(id);
    const Json& waste = before["piles"][13];
    // The top card is left out because it can be played. Writing the limit as i + 1 < size also
    // avoids subtracting from an unsigned zero if the pile is empty.
    for (size_t i = 0; i + 1 < waste.size(); ++i) unreachable.push_back(waste[i]);
    ASSERT_GT(waste.size(), 1u);

    for (int card : unreachable) {
        SCOPED_TRACE(card);
        const Json expected = {{"ok", false},
                               {"error", "card " + std::to_string(card) + " cannot be picked up here"}};
        EXPECT_EQ(Ask(*cli, {{"op", "tap"}, {"card", card}}), expected);
        // Every pile, empty ones too: a king lying on the named card would go to an empty pile.
        for (int to : {0, 3, 6, 7})
            EXPECT_EQ(Ask(*cli, {{"op", "drag"}, {"card", card}, {"to", to}}), expected);
    }
    EXPECT_EQ(State(*cli), before);
}

TEST_F(CliTest, AnUnwritableDataFolderIsToldOnceOnStandardErrorAndTheGameStillPlays) {
    const std::filesystem::path file = folder / "a-file";
    { std::ofstream(file) << "not a folder"; }
    // A folder below a plain file cannot be created by any user, whereas one closed by permissions
    // might still be open to a privileged account. It also fixes the reason that the warning has
    // to give, "Not a directory".
    const std::filesystem::path unusable = file / "data";
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string prefix;
    } cases[] = {
        {SOLITAIRE_CLI, {"play", "--data-dir", unusable.string()}, "solitaire-cli: warning: "},
        {SOLITAIRE_APP,
         {"--headless", "--frames", "2", "--data-dir", unusable.string()},
         "solitaire: warning: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const std::filesystem::path errors = folder / "stderr.txt";
        {
            // The process ends inside this scope, so its error output is complete when it is read.
            // The file is emptied at each start, which keeps the warnings of the first program out
            // of the second count.
            CliProcess process(c.args, errors.string(), c.program);
            ASSERT_TRUE(process.Started());
            // Only the driver takes requests; the other program ends by itself after two frames.
            // The restart is included because it opens the data folder again, and the warning
            // still may not appear twice.
            if (c.prefix.starts_with("solitaire-cli")) {
                EXPECT_EQ(Ask(process, {{"op", "new"}, {"mode", "Winnable"}})["ok"], true);
                EXPECT_EQ(Ask(process, {{"op", "stock"}})["result"], 1);
                EXPECT_EQ(Ask(process, {{"op", "restart"}}), Json({{"ok", true}}));
            }
            // The end of its input is what tells the driver to leave, so it has to be closed
            // before waiting for a normal exit.
            process.CloseInput();
            const int status = process.Wait();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        std::ifstream in(errors);
        std::vector<std::string> warnings;
        for (std::string line; std::getline(in, line);)
            if (line.starts_with(c.prefix)) warnings.push_back(line);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(unusable.string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("Not a directory"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("progress will not be kept"), std::string::npos) << warnings[0];
    }
}

// Full object paths as the press request expects them. They have to match the names in the scene
// letter by letter, or the driver answers that no such button can be pressed.
const std::string MENU = "Canvas/UIMenu/Center/Panel/Column/Content/";
const std::string OPTIONS = "Canvas/UIOption/Center/Panel/Column/Content/";
const std::string BAR = "Canvas/UIBottom/Pannel/Buttons/";
const std::string QUESTION = "Canvas/UINYBox/Center/Panel/Column/Content/StyleNY/";

TEST_F(CliTest, DrawThreeChosenInTheOptionsDealsOneWinnableDrawThreeGameAndClosesThem) {
    auto cli = StartLogged();
    // The game begins with draw three off and in another mode, so both the draw mode and the kind
    // of deal seen at the end must come from the answer to the question.
    ASSERT_EQ(Ask(*cli, {{"op", "new"}, {"mode", "Random"}, {"draw3", false}})["ok"], true);
    ASSERT_EQ(Ask(*cli, {{"op", "stock"}})["result"], 1);
    EXPECT_EQ(Press(*cli, BAR + "Menu"), Json({{"ok", true}}));
    EXPECT_EQ(Dialogs(*cli), Json::array({"UIMenu"}));
    EXPECT_EQ(Press(*cli, MENU + "More/Options"), Json({{"ok", true}}));
    EXPECT_EQ(Dialogs(*cli), Json::array({"UIOption"}));
    EXPECT_EQ(Press(*cli, OPTIONS + "Draw3"), Json({{"ok", true}}));
    EXPECT_EQ(Dialogs(*cli), Json::array({"UIOption", "UINYBox"}));
    // Counted just before the press, so that a game dealt earlier in the test does not matter and
    // only the effect of this button is measured.
    const int dealt = Logged("PostMessage : Game_NewGame");
    EXPECT_EQ(Press(*cli, QUESTION + "Ok"), Json({{"ok", true}}));
    EXPECT_EQ(Logged("PostMessage : Game_NewGame"), dealt + 1) << "exactly one new game";
    EXPECT_EQ(Dialogs(*cli), Json::array()) << "the options closed";
    const Json state = State(*cli);
    EXPECT_EQ(state["draw3"], true);
    EXPECT_EQ(state["steps"], 0);
    EXPECT_EQ(state["records"], 0);
    EXPECT_LT(state["levelCode"].get<int>(), 99999) << "a prepared winnable deal";
    EXPECT_EQ(Ask(*cli, {{"op", "settings"}})["draw3"], true);
}

TEST_F(CliTest, TheBarsNewGameUndoAndHintDoWhatTheirKeysDo) {
    auto cli = StartLogged();
    ASSERT_EQ(Ask(*cli, {{"op", "deal"}, {"order", ShuffledIds(5)}, {"draw3", false}})["ok"], true);
    ASSERT_EQ(Ask(*cli, {{"op", "stock"}})["result"], 1);
    const Json moved = State(*cli);
    ASSERT_EQ(moved["records"], 1);

    EXPECT_EQ(Press(*cli, BAR + "Undo"), Json({{"ok", true}}));
    // The exact count shows that the button posts one message and that no earlier request posted
    // the same one.
    EXPECT_EQ(Logged("PostMessage : Game_Undo"), 1);
    const Json undone = State(*cli);
    EXPECT_EQ(undone["records"], 0);
    EXPECT_EQ(undone["piles"][14].size(), moved["piles"][14].size() + 1) << "the card is back on the stock";

    EXPECT_EQ(Press(*cli, BAR + "Hint"), Json({{"ok", true}}));
    EXPECT_EQ(Logged("PostMessage : Game_Hint"), 1);
    EXPECT_EQ(State(*cli)["piles"], undone["piles"]) << "a hint shows, it does not move";

    EXPECT_EQ(Press(*cli, BAR + "NewGame"), Json({{"ok", true}}));
    EXPECT_EQ(Logged("PostMessage : Game_NewGame"), 1);
    const Json dealt = State(*cli);
    EXPECT_NE(dealt["piles"], undone["piles"]);
    EXPECT_EQ(dealt["steps"], 0);
    EXPECT_EQ(dealt["draw3"], false) << "in the stored draw mode";
}

TEST_F(CliTest, TheBackKeyClosesTheTopmostDialogThenIsNotHandled) {
    auto cli = Start();
    ASSERT_EQ(Ask(*cli, {{"op", "new"}, {"mode", "Winnable"}})["ok"], true);
    ASSERT_EQ(Press(*cli, BAR + "Menu")["ok"], true);
    ASSERT_EQ(Press(*cli, MENU + "More/Options")["ok"], true);
    ASSERT_EQ(Press(*cli, OPTIONS + "Draw3")["ok"], true);
    ASSERT_EQ(Dialogs(*cli), Json::array({"UIOption", "UINYBox"}));
    const Json back = {{"ok", true}, {"handled", true}};
    EXPECT_EQ(Ask(*cli, {{"op", "back"}}), back);
    EXPECT_EQ(Dialogs(*cli), Json::array({"UIOption"}));
    EXPECT_EQ(Ask(*cli, {{"op", "settings"}})["draw3"], false) << "the question went unanswered";
    EXPECT_EQ(Ask(*cli, {{"op", "back"}}), back);
    EXPECT_EQ(Dialogs(*cli), Json::array());
    // The request itself succeeds, so ok stays true; handled tells that no dialog was open to take
    // the key.
    EXPECT_EQ(Ask(*cli, {{"op", "back"}}), Json({{"ok", true}, {"handled", false}}));
}

TEST_F(CliTest, OnlyButtonsAPressReachesCanBePressedAndTheScreenCanBePictured) {
    auto cli = Start();
    ASSERT_EQ(Ask(*cli, {{"op", "new"}, {"mode", "Winnable"}})["ok"], true);
    const Json ui = Ask(*cli, {{"op", "ui"}});
    EXPECT_EQ(ui["texts"]["moves"], "Moves 0");
    EXPECT_EQ(ui["texts"]["score"], "Score 0");
    // The last digit is left open because the clock may already have moved on by a few seconds.
    EXPECT_TRUE(ui["texts"]["time"].get<std::string>().starts_with("Time 00:0"));
    const Json& buttons = ui["buttons"];
    for (const char* b : {"Menu", "Theme", "Daily", "NewGame", "Hint", "Undo"})
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), BAR + b), buttons.end()) << b;
    // Under an open dialog the bar cannot be reached; a hidden dialog's buttons neither.
    ASSERT_EQ(Press(*cli, BAR + "Menu")["ok"], true);
    // The three paths stand for a button covered by a dialog, a button in a closed dialog and an
    // object that does not exist. The driver answers all of them with the same message and does
    // not tell them apart.
    for (const std::string& path : {BAR + "Undo", OPTIONS + "Draw3", std::string("Canvas/Nothing")}) {
        const Json refused = Press(*cli, path);
        EXPECT_EQ(refused["ok"], false) << path;
        EXPECT_EQ(refused["error"], "no button \"" + path + "\" can be pressed now") << path;
    }
    EXPECT_EQ(Ask(*cli, {{"op", "press"}})["ok"], false);

    const std::filesystem::path picture = folder / "menu.png";
    EXPECT_EQ(Ask(*cli, {{"op", "screenshot"}, {"file", picture.string()}}), Json({{"ok", true}}));
    std::ifstream png(picture, std::ios::binary);
    // A PNG file carries the letters PNG in bytes 1 to 3 of its 8-byte signature. The array starts
    // as zeros, so a missing or empty file fails the comparison instead of leaving it to chance.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // The driver does not create missing folders for a picture; it refuses the request.
    EXPECT_EQ(Ask(*cli, {{"op", "screenshot"}, {"file", (folder / "no/such/dir/x.png").string()}})["ok"],
              false);
}

TEST_F(CliTest, TheAdOperationsAnswerAllOffWithoutTheAdvertisingLayer) {
    auto cli = Start();
    // Compared as parsed values, so the order of the fields does not matter here. Among the ready
    // entries, "rewarded" is a number and the other two are true or false.
    const Json off = Json::parse(
        R"({"ok":true,"ready":{"interstitial":false,"rewarded":0,"banner":false},"banner":"hidden",)"
        R"("shown":{"interstitial":0,"rewarded":0},"showing":null})");
    EXPECT_EQ(Ask(*cli, {{"op", "ads"}}), off);
    EXPECT_EQ(Ask(*cli, {{"op", "adclose"}}),
              Json({{"ok", false}, {"error", "the advertising layer is off (start with --ads)"}}));
    // The rest of the driver is as before.
    EXPECT_EQ(Ask(*cli, {{"op", "new"}, {"mode", "Winnable"}})["ok"], true);
    EXPECT_EQ(Ask(*cli, {{"op", "ads"}}), off);
}

TEST_F(CliTest, WithTheAdvertisingLayerTheAdOperationsReportIt) {
    // Started directly because the fixture's Start does not pass --ads.
    CliProcess cli({"play", "--data-dir", folder.string(), "--seed", "9", "--ads"});
    ASSERT_TRUE(cli.Started());
    // The built-in configuration serves after its wait for a remote one; the stand-ins then load.
    EXPECT_EQ(Ask(cli, {{"op", "wait"}, {"seconds", 20}}), Json({{"ok", true}}));
    const Json ads = Ask(cli, {{"op", "ads"}});
    EXPECT_EQ(ads["ok"], true);
    ASSERT_TRUE(ads["ready"].is_object()) << ads;
    EXPECT_TRUE(ads["ready"]["interstitial"].is_boolean());
    EXPECT_TRUE(ads["ready"]["rewarded"].is_number_integer());
    EXPECT_TRUE(ads["ready"]["banner"].is_boolean());
    EXPECT_TRUE(ads["banner"] == "shown" || ads["banner"] == "hidden") << ads;
    EXPECT_EQ(ads["shown"], Json({{"interstitial", 0}, {"rewarded", 0}}));
    EXPECT_TRUE(ads["showing"].is_null());
    EXPECT_EQ(Ask(cli, {{"op", "adclose"}}), Json({{"ok", false}, {"error", "no test advert is shown"}}));
    // The layer's files are in the data folder.
    EXPECT_TRUE(std::filesystem::exists(folder / "analytics-events.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notifications.json"));
}

TEST_F(CliTest, AWonDealShowsItsResultWhoseButtonDealsTheNextGame) {
    const std::vector<int> order = HintWonOrder();
    ASSERT_FALSE(order.empty());
    auto cli = StartLogged();
    ASSERT_EQ(Ask(*cli, {{"op", "deal"}, {"order", order}, {"draw3", false}})["ok"], true);
    PlayToTheAutoComplete(*cli);
    ASSERT_EQ(Ask(*cli, {{"op", "autocomplete"}})["ok"], true);
    ASSERT_EQ(State(*cli)["state"], "GameComplete");
    EXPECT_EQ(Dialogs(*cli), Json::array({"UIGameComplete"}));
    // The result takes the back key and stays.
    EXPECT_EQ(Ask(*cli, {{"op", "back"}}), Json({{"ok", true}, {"handled", true}}));
    EXPECT_EQ(Dialogs(*cli), Json::array({"UIGameComplete"}));

    // Within four seconds the sequence has run and its button can be pressed.
    ASSERT_EQ(Ask(*cli, {{"op", "wait"}, {"seconds", 4}})["ok"], true);
    const std::string newGame = "Canvas/UIGameComplete/Center/Panel/Column/Content/Buttons/NewGame";
    const Json buttons = Ask(*cli, {{"op", "ui"}})["buttons"];
    // Compared with the whole list, so the buttons of the bar below must be missing from it too.
    EXPECT_EQ(buttons, Json::array({newGame})) << "nothing else can be pressed under the result";
    const Json earned = Ask(*cli, {{"op", "settings"}});
    // The folder is new and this is its first win, so the values are exactly what one win pays:
    // one star, five coins and one step of progress.
    EXPECT_EQ(earned["stars"], 1);
    EXPECT_EQ(earned["coins"], 5);
    EXPECT_EQ(earned["winProgress"], 1);
    EXPECT_EQ(Ask(*cli, {{"op", "screenshot"}, {"file", (folder / "result.png").string()}})["ok"], true);

    const int dealt = Logged("PostMessage : Game_NewGame");
    EXPECT_EQ(Press(*cli, newGame), Json({{"ok", true}}));
    EXPECT_EQ(Logged("PostMessage : Game_NewGame"), dealt + 1);
    EXPECT_EQ(Dialogs(*cli), Json::array());
    const Json next = State(*cli);
    EXPECT_EQ(next["state"], "Started");
    EXPECT_EQ(next["steps"], 0);
    EXPECT_EQ(next["win"], false);
    EXPECT_EQ(Ask(*cli, {{"op", "stock"}})["result"], 1) << "the new table plays";
}

TEST(CliCommands, HelpAndVersionAnswerAndExitCleanly) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {{{"version"}, "solitaire-cli "}, {{"--help"}, "play"}};
    for (const Case& c : cases) {
        CliProcess cli(c.args);
        // No requests follow, so the input is closed at once and neither call can be left waiting
        // for a line.
        cli.CloseInput();
        std::string all;
        while (auto line = cli.ReadLine(30000)) all += *line + "\n";
        // The expected text may stand anywhere in the output, so the version number and the
        // wording of the help can change without touching this test.
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
        const int status = cli.Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

}  // namespace
