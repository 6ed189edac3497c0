// SPDX-License-Identifier: MIT
// The daily calendar and the theme screen through solitaire-cli, as a player works them: daily
// dates the driver refuses, the crowns and medals of the days won, a day's game started from the
// calendar, and themes and card backs bought with exactly enough and refused one short.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "data/Calendar.h"
#include "data/DailyCalendar.h"
#include "data/DailyData.h"
#include "solver/Position.h"
#include "solver/Solution.h"
#include "solver/Solver.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;
using apptest::CliProcess;
using brimlow::LocalDate;
namespace DailyCalendar = brimlow::DailyCalendar;

// Scene paths down to the parent of the pressed controls, each ending in a slash so that a test
// can append the rest, as in BOTTOM + "Daily".
const std::string BOTTOM = "Canvas/UIBottom/Pannel/Buttons/";
const std::string DAILY = "Canvas/UIDaily/Page/Column/Body/";
const std::string THEME = "Canvas/UITheme/Page/Column/Body/";

// Drives the real command line program: each test starts a process on a temporary folder, sends it
// JSON requests through Ask, and checks the JSON answers. Progress is changed through export and
// import, so the process itself takes in the edited values.
class DailyThemeCliTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. With an empty folder, the progress
    // file path in Edit would become relative to the working directory.
    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    // The fixed seed is the same for every process started. A failed start is recorded with EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<CliProcess> Start(const std::filesystem::path& data) {
        auto cli = std::make_unique<CliProcess>(
            std::vector<std::string>{"play", "--data-dir", data.string(), "--seed", "5"});
        EXPECT_TRUE(cli->Started());
        return cli;
    }

    // Sends one request and waits for its answer. A missing answer is recorded as a failure and an
    // empty object is returned, so the caller still gets a JSON value.
    static Json Ask(CliProcess& cli, const Json& request) {
        const std::optional<std::string> answer = cli.Ask(request.dump());
        if (!answer) {
            ADD_FAILURE() << "no answer to " << request.dump();
            return Json::object();
        }
        // The false argument turns exceptions off: malformed text gives a discarded value, which
        // the next check reports together with the raw answer.
        Json parsed = Json::parse(*answer, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << *answer;
        return parsed;
    }
    static Json Press(CliProcess& cli, const std::string& button) {
        const Json answer = Ask(cli, {{"op", "press"}, {"button", button}});
        EXPECT_EQ(answer["ok"], true) << button << " " << answer.dump();
        return answer;
    }
    // Tests compare the whole array, so an unexpected extra dialog fails them just as a missing
    // one does.
    static Json Dialogs(CliProcess& cli) { return Ask(cli, {{"op", "ui"}})["dialogs"]; }
    static Json Settings(CliProcess& cli) { return Ask(cli, {{"op", "settings"}}); }

    // Changes the player's progress as a progress file would carry it.
    void Edit(CliProcess& cli, const std::function<void(Json&)>& change) {
        const std::string file = (folder / "progress.json").string();
        ASSERT_EQ(Ask(cli, {{"op", "export"}, {"file", file}})["ok"], true);
        Json progress;
        // The stream is a temporary, closed at the end of this statement, so the file is no longer
        // open for reading when it is rewritten below.
        std::ifstream(file) >> progress;
        change(progress);
        // This temporary is also flushed and closed at the semicolon, which has to happen before
        // the import request makes the other process read the file.
        std::ofstream(file, std::ios::trunc) << progress.dump();
        const Json imported = Ask(cli, {{"op", "import"}, {"file", file}});
        ASSERT_EQ(imported["ok"], true) << imported.dump();
    }

    // Plays the table's game to a win by the solver's line, through the driver's stock and drag.
    static void WinBySolver(CliProcess& cli) {
        const Json state = Ask(cli, {{"op", "state"}});
        brimlow::solver::Table table;
        table.draw = state["draw3"].get<bool>() ? brimlow::solver::DrawMode::Three : brimlow::solver::DrawMode::One;
        // Piles keep the driver's order and numbering. The "up" array is indexed by card id, not
        // by place in the pile: for id 17 the face-up flag is up[17].
        for (std::size_t p = 0; p < state["piles"].size(); ++p)
            for (const Json& id : state["piles"][p])
                table.piles[p].push_back({static_cast<brimlow::solver::CardId>(id.get<int>()),
                                          state["up"][id.get<std::size_t>()] == 1});
        const auto start = brimlow::solver::Position::FromTable(table);
        ASSERT_TRUE(start.has_value());
        brimlow::solver::Budget budget;
        // The search gets up to a minute. Anything but Solved, running out of budget included,
        // fails the test before a move is made.
        budget.time = std::chrono::milliseconds(60000);
        const brimlow::solver::Result solved = brimlow::solver::Solve(*start, budget);
        ASSERT_EQ(solved.status, brimlow::solver::Status::Solved);
        // Each step is worked out for the position the earlier steps leave, so the replay stops at
        // the first one the driver does not accept. Card and pile numbers go to the driver as the
        // solver gives them.
        for (const brimlow::solver::Step& step : solved.steps) {
            if (step.kind == brimlow::solver::Step::Kind::TurnStock) {
                ASSERT_NE(Ask(cli, {{"op", "stock"}})["result"], 0);
            } else {
                const Json moved = Ask(cli, {{"op", "drag"}, {"card", step.card}, {"to", step.to}});
                ASSERT_EQ(moved["ok"], true) << brimlow::solver::StepText(step) << " " << moved.dump();
            }
        }
    }

    static LocalDate Today() { return brimlow::Calendar::DateOf(std::time(nullptr)); }
    static std::string Iso(const LocalDate& date) { return DailyCalendar::IsoText(date); }

    // The calendar's cell of a day of the month shown.
    static std::string Cell(const LocalDate& date) {
        // The weekday of the 1st is the number of slots before it. If that is 3, the 10th is in
        // slot 3 + 10 - 1 = 12.
        const int first = DailyCalendar::Weekday({date.year, date.month, 1});
        return DAILY + "Card/Column/Calendar/Slot" + std::to_string(first + date.day - 1) + "/UIDailyDateItem";
    }

    // Must stay declared before folder, which is a reference into it; members are initialised in
    // declaration order.
    testsupport::TempDir dataDir{"cli-daily-test"};
    const std::filesystem::path& folder = dataDir.path;
};

TEST_F(DailyThemeCliTest, ADailyGameOfADayThatCannotBePlayedIsRefusedWithTheReason) {
    auto cli = Start(folder);
    const LocalDate today = Today();
    const DailyCalendar::YearMonth previous = DailyCalendar::PreviousMonth(DailyCalendar::MonthOf(today));
    const DailyCalendar::YearMonth older = DailyCalendar::PreviousMonth(previous);
    // Counting from noon leaves room for a clock change: 24 hours later may be 11:00 or 13:00, but
    // still falls on the next day.
    const LocalDate tomorrow = brimlow::Calendar::DateOf(DailyCalendar::Noon(today) + 24 * 3600);
    const Json before = Ask(*cli, {{"op", "state"}});
    struct Case {
        LocalDate date;
        const char* why;
    };
    // The two dates just outside the playable range. On 15 March they are 16 March and 31 January,
    // while the loop further down accepts 15 March and 1 February.
    const Case refused[] = {{tomorrow, "is not out yet"},
                            {{older.year, older.month, brimlow::Calendar::DaysInMonth(older.year, older.month)},
                             "can no longer be played"}};
    for (const Case& c : refused) {
        const Json answer = Ask(*cli, {{"op", "new"}, {"mode", "Daily"}, {"date", Iso(c.date)}});
        EXPECT_EQ(answer["ok"], false) << Iso(c.date);
        // A missing "error" reads as empty text, in which the reason is not found, so the check
        // fails instead of throwing.
        EXPECT_NE(answer.value("error", "").find(c.why), std::string::npos) << answer.dump();
        EXPECT_NE(answer.value("error", "").find(Iso(c.date)), std::string::npos) << answer.dump();
    }
    // Has to come before the accepted dates are tried, since those start new games and change the
    // state.
    EXPECT_EQ(Ask(*cli, {{"op", "state"}}), before) << "a refusal changes nothing";
    for (const LocalDate& day : {today, LocalDate{previous.year, previous.month, 1}}) {
        const Json answer = Ask(*cli, {{"op", "new"}, {"mode", "Daily"}, {"date", Iso(day)}});
        EXPECT_EQ(answer["ok"], true) << Iso(day) << " " << answer.dump();
    }
}

TEST_F(DailyThemeCliTest, TheCalendarShowsTheDaysWonAndStartsTheChosenDaysGame) {
    auto cli = Start(folder);
    const LocalDate today = Today();
    const DailyCalendar::YearMonth previous = DailyCalendar::PreviousMonth(DailyCalendar::MonthOf(today));
    const int days = brimlow::Calendar::DaysInMonth(previous.year, previous.month);
    // Nine days of last month won.
    Edit(*cli, [&](Json& progress) {
        // One score per day, with index 0 for the 1st and zero for a day not won. Indexes 0 to 8
        // are filled, which the calendar later reports as crowns 1 to 9.
        std::vector<int> scores(31, 0);
        for (int d = 0; d < 9; ++d) scores[static_cast<size_t>(d)] = 700 + d;
        progress["daily"][brimlow::DailyData::DailyMonthKey(previous.year, previous.month)] = scores;
        // The crown total is stored apart from the monthly scores, so it is set to the same nine.
        progress["daily"]["Player_Daily_TotoalCrown"] = 9;
    });
    EXPECT_EQ(Ask(*cli, {{"op", "daily"}})["ok"], false) << "not shown yet";
    Press(*cli, BOTTOM + "Daily");
    EXPECT_EQ(Dialogs(*cli), Json::array({"UIDaily"})) << "a player with crowns sees no guide";
    Json calendar = Ask(*cli, {{"op", "daily"}});
    // The first seven characters of an ISO date are year and month: "2024-03-15" gives "2024-03".
    EXPECT_EQ(calendar["month"], Iso(today).substr(0, 7));
    // The current month is playable from the 1st up to today, so on the 15th there are 15 days.
    EXPECT_EQ(calendar["playable"].size(), static_cast<size_t>(today.day));
    EXPECT_EQ(calendar["selected"], Iso(today));

    Press(*cli, DAILY + "Card/Column/MonthBar/Previous");
    calendar = Ask(*cli, {{"op", "daily"}});
    EXPECT_EQ(calendar["month"], Iso({previous.year, previous.month, 1}).substr(0, 7));
    EXPECT_EQ(calendar["crowns"], Json::array({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The full month is expected although nine days are won: "playable" still counts crowned days,
    // and the "play" flag checked below tells them apart.
    EXPECT_EQ(calendar["playable"].size(), static_cast<size_t>(days));
    EXPECT_EQ(calendar["won"], "9/" + std::to_string(days));
    EXPECT_EQ(calendar["medals"], Json::array({false, false, false}));
    // A past month opens with its last day selected, where the current month opens on today.
    EXPECT_EQ(calendar["selected"], Iso({previous.year, previous.month, days}));
    // A crowned day can be chosen, but offers no game; the tenth can be played.
    const LocalDate third{previous.year, previous.month, 3};
    const LocalDate tenth{previous.year, previous.month, 10};
    Press(*cli, Cell(third));
    calendar = Ask(*cli, {{"op", "daily"}});
    EXPECT_EQ(calendar["selected"], Iso(third));
    EXPECT_EQ(calendar["play"], false);
    Press(*cli, Cell(tenth));
    EXPECT_EQ(Ask(*cli, {{"op", "daily"}})["play"], true);
    Press(*cli, DAILY + "PlayArea/Play");
    EXPECT_EQ(Dialogs(*cli), Json::array());
    // Read before the next request, which replaces this game with a new one of the same date.
    // Equal level codes show that both ways lead to one deal, and the solver then wins the second
    // game.
    const Json state = Ask(*cli, {{"op", "state"}});
    EXPECT_EQ(state["state"], "Started");
    // The day's own deal: the same as the driver's daily game of that date.
    const Json same = Ask(*cli, {{"op", "new"}, {"mode", "Daily"}, {"date", Iso(tenth)}});
    EXPECT_EQ(same["levelCode"], state["levelCode"]);
    WinBySolver(*cli);
    EXPECT_EQ(Ask(*cli, {{"op", "state"}})["state"], "GameComplete");
}

TEST_F(DailyThemeCliTest, AThemeAndACardBackAreBoughtWithExactlyEnoughAndRefusedOneShort) {
    struct Case {
        int stars, coins;
        bool enough;
    };
    // One row sets both balances: 30 stars and 100 coins match the two prices, 29 and 99 miss each
    // by one.
    for (const Case& c : {Case{30, 100, true}, Case{29, 99, false}}) {
        SCOPED_TRACE(c.enough ? "exactly enough" : "one short");
        // A new folder for each round keeps the first round's purchases out of the second.
        // Declared before cli, it is destroyed after the process object.
        const testsupport::TempDir install{"cli-theme-test"};
        auto cli = Start(install.path);
        Edit(*cli, [&](Json& progress) {
            progress["player"]["Player_Star"] = c.stars;
            progress["player"]["Player_Coin"] = c.coins;
        });
        Press(*cli, BOTTOM + "Theme");
        ASSERT_EQ(Dialogs(*cli), Json::array({"UITheme"}));
        // The items are made one a frame.
        Ask(*cli, {{"op", "wait"}, {"seconds", 0.5}});

        // Theme03 costs 30 stars.
        Press(*cli, THEME + "Pages/Backgrounds/Content/Grid/Theme03");
        Json settings = Settings(*cli);
        // Buying takes 30 - 30 = 0 stars; a refusal leaves all 29.
        EXPECT_EQ(settings["stars"], c.enough ? 0 : 29);
        EXPECT_EQ(settings["coins"], c.coins) << "stars buy themes";
        if (c.enough) {
            EXPECT_EQ(Dialogs(*cli), Json::array({"UITheme"}));
            Press(*cli, THEME + "Pages/Backgrounds/Content/Grid/Theme03");  // now choose it
        } else {
            // The refusal opens a tip above the theme screen, which is closed before the test goes
            // on to the card backs.
            EXPECT_EQ(Dialogs(*cli), Json::array({"UITheme", "UIThemeTip"}));
            Press(*cli, "Canvas/UIThemeTip/Center/Panel/Column/Content/Ok");
        }
        // Card back 2 costs 100 coins.
        Press(*cli, THEME + "Tabs/CardBacks");
        Press(*cli, THEME + "Pages/CardBacks/Content/Grid/Cardback2");
        settings = Settings(*cli);
        EXPECT_EQ(settings["coins"], c.enough ? 0 : 99);
        EXPECT_EQ(settings["stars"], c.enough ? 0 : 29) << "coins buy card backs";
        if (c.enough) {
            // As with the theme, the first press buys and the second chooses.
            Press(*cli, THEME + "Pages/CardBacks/Content/Grid/Cardback2");
        } else {
            EXPECT_EQ(Dialogs(*cli), Json::array({"UITheme", "UICardLockTip"}));
            // This tip is closed with the back request instead of a button, and "handled" confirms
            // that something took it.
            EXPECT_EQ(Ask(*cli, {{"op", "back"}})["handled"], true);
        }
        Press(*cli, THEME + "OkArea/Ok");
        EXPECT_EQ(Dialogs(*cli), Json::array());
        settings = Settings(*cli);
        // After the refused round both settings still hold the first theme and card back, so a
        // refused press selects nothing either.
        EXPECT_EQ(settings["theme"], c.enough ? "Theme03" : "Theme01");
        EXPECT_EQ(settings["cardBack"], c.enough ? "2" : "1");
    }
}

}  // namespace
