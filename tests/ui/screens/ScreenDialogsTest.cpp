// SPDX-License-Identifier: MIT
// The menu, the options and the statistics: what each button does to the settings and which
// messages it posts, the draw-three question, the statistics' columns and their reset.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "data/Calendar.h"
#include "data/DataClock.h"
#include "data/I18NManager.h"
#include "data/PlayerManager.h"
#include "data/SettingManager.h"
#include "data/StatisticsData.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/screens/UIMenu.h"
#include "ui/screens/UIOption.h"
#include "ui/screens/UIStatistics.h"

namespace screenstest {
namespace {

using brimlow::EventManager;
using brimlow::MsgType;
using brimlow::SettingManager;

// Drives the menu, the options and the statistics by taps on scene paths, then checks the open
// dialogs, the recorded messages and the data behind them. A test opens a screen by posting its UI
// message and lets Settle run until nothing moves, since a dialog still on its way would make Open
// and the taps unreliable. The path prefixes lead to a dialog's content, so a test appends just
// the row or button. Settings and statistics are reached through their singletons, which lets a
// test prepare values before a screen opens and read them back afterwards.
const std::string MENU = "Canvas/UIMenu/Center/Panel/Column/Content/";
const std::string OPTION = "Canvas/UIOption/Center/Panel/Column/Content/";
const std::string STATISTICS = "Canvas/UIStatistics/Center/Panel/Column/Content/";
const std::string BOX = "Canvas/UINYBox/Center/Panel/Column/Content/StyleNY/";

class ScreenDialogsTest : public ScreensTest {
protected:
    void OpenMenu() {
        EventManager::PostMessage(MsgType::UI_ShowMenu);
        Settle();
    }
    void OpenOptions() {
        EventManager::PostMessage(MsgType::UI_ShowOption);
        Settle();
    }
    SettingManager& Settings() { return *SettingManager::Instance(); }
    // Reads the statistics table as the player sees it, so formatting such as "33.3%" is checked
    // too. Row and column must name existing objects, because the result of Find is used without a
    // check.
    std::string Figure(const std::string& row, const std::string& column) {
        return Find(STATISTICS + "Table/Rows/" + row + "/Line/" + column)->GetComponent<engine::Text>()->text;
    }
};

TEST_F(ScreenDialogsTest, EveryMenuButtonDoesItsThingAndClosesTheMenu) {
    struct Case {
        const char* button;
        const char* message;  // posted, or empty
        std::vector<std::string> open;
    };
    // The last two rows have no message to count: their buttons are judged by the dialog that
    // opens.
    const Case cases[] = {
        {"NewGame", "Game_NewGame", {}},
        {"WinningGame", "Game_NewGame", {}},
        {"Daily", "UI_ShowDaily", {"UIDaily", "UIDailyGuide"}},  // a first opening brings its guide
        {"Replay", "Game_ReplaceGame", {}},
        {"More/Statistics", "", {"UIStatistics"}},
        {"More/Options", "", {"UIOption"}},
    };
    for (const Case& c : cases) {
        // NewGame and WinningGame post the same message, so without this the second case would
        // count 2 instead of 1.
        posted.clear();
        OpenMenu();
        ASSERT_EQ(Open(), std::vector<std::string>{"UIMenu"}) << c.button;
        Tap(MENU + c.button);
        EXPECT_EQ(Open(), c.open) << c.button;
        if (*c.message != 0) {
            EXPECT_EQ(Posted(c.message), 1) << c.button;
        }
        // Two steps cover the deepest case, Daily, where the guide lies above the calendar. A
        // dialog left over would fail the next round's check that the menu is open alone.
        for (int i = 0; i < 2 && !Open().empty(); ++i) Back();
    }
}

TEST_F(ScreenDialogsTest, TheMenuOffersAReplayOnlyForADealtGameAndFlagsAnOpenDailyChallenge) {
    OpenMenu();
    EXPECT_TRUE(Find(MENU + "Replay")->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(Find(MENU + "Daily/Badge")->IsActiveSelf()) << "today's challenge is open";
    Back();

    // The state and today's score change while the menu is closed, so the second opening has to
    // read them afresh.
    manager->SetGameState(brimlow::GameState::UnStarted);
    // Today comes from DataClock, not from the system directly, so that the score lands on the day
    // the game itself takes for today.
    const brimlow::LocalDate today = brimlow::Calendar::DateOf(brimlow::DataClock::Now());
    brimlow::PlayerManager::Instance()->GetDaily().SetTodayScore(today.year, today.month, today.day, 300);
    OpenMenu();
    EXPECT_FALSE(Find(MENU + "Replay")->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(Find(MENU + "Daily/Badge")->IsActiveSelf());
    // The tap does reach the disabled button's place; what must not happen is the message or the
    // closing of the menu.
    Tap(MENU + "Replay");
    EXPECT_EQ(Posted("Game_ReplaceGame"), 0);
    EXPECT_EQ(Open(), std::vector<std::string>{"UIMenu"}) << "the replay does not respond";
}

TEST_F(ScreenDialogsTest, TheBackKeyClosesTheMenuAboveTheOptionsFirst) {
    OpenOptions();
    OpenMenu();
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIOption", "UIMenu"}));
    // Called directly instead of through Back(), because the return value matters: true while a
    // dialog was there to close, false once none is left.
    EXPECT_TRUE(screens->OnBackKeyDown());
    Settle();
    EXPECT_EQ(Open(), std::vector<std::string>{"UIOption"});
    EXPECT_TRUE(screens->OnBackKeyDown());
    Settle();
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(screens->OnBackKeyDown());
}

TEST_F(ScreenDialogsTest, TheOptionsSwitchesShowAndChangeTheSettings) {
    // One switch starts off and another on, so the loop sees both directions whatever the defaults
    // of Hint and LeftHand are. Both are set before the screen opens, as the first check is that
    // it shows stored values.
    Settings().SetSound(false);
    Settings().SetMagicWand(true);
    OpenOptions();
    struct Case {
        const char* row;
        // A pointer to the getter lets one loop read a different setting per row.
        bool (SettingManager::*get)() const;
    };
    const Case cases[] = {{"Hint", &SettingManager::Hint},
                          {"Sound", &SettingManager::Sound},
                          {"LeftHand", &SettingManager::LeftHand},
                          {"MagicWand", &SettingManager::MagicWand}};
    for (const Case& c : cases) {
        const bool before = (Settings().*c.get)();
        // The pointer stays in use after the tap, so the check below is on the same open screen
        // and not on a rebuilt one.
        engine::Toggle* toggle = Find(OPTION + c.row)->GetComponent<engine::Toggle>();
        EXPECT_EQ(toggle->isOn, before) << c.row << " shows the setting";
        Tap(OPTION + c.row);
        EXPECT_EQ((Settings().*c.get)(), !before) << c.row;
        EXPECT_EQ(toggle->isOn, !before) << c.row;
    }
    // None of these four switches may deal a new game; that belongs to the draw-three switch.
    EXPECT_EQ(Posted("Game_NewGame"), 0);
    // The guide and the language rows ask for their screens (the guide opens above the options).
    Tap(OPTION + "Guide");
    // The guide has to go first, since it would lie over the Language row.
    Back();
    Tap(OPTION + "Language");
    EXPECT_EQ(Posted("UI_ShowGuide"), 1);
    EXPECT_EQ(Posted("UI_ShowLanguage"), 1);
}

TEST_F(ScreenDialogsTest, DrawThreeAsksFirstAndDealsExactlyOneWinnableGameWhenConfirmed) {
    engine::Toggle* draw3 = nullptr;
    // Opens the options and taps the switch, up to the open question. It needs the options closed
    // and draw three off. A failed ASSERT leaves the lambda alone, not the test, and draw3 is
    // looked up anew on every call.
    auto ask = [&] {
        OpenOptions();
        draw3 = Find(OPTION + "Draw3")->GetComponent<engine::Toggle>();
        ASSERT_FALSE(draw3->isOn);
        Tap(OPTION + "Draw3");
        ASSERT_EQ(Open(), (std::vector<std::string>{"UIOption", "UINYBox"}));
    };
    // Cancelled, or left with the back key: nothing changes and the switch is off again.
    ask();
    Tap(BOX + "Cancel");
    EXPECT_FALSE(draw3->isOn);
    EXPECT_EQ(Open(), std::vector<std::string>{"UIOption"});
    // Cancel closed just the question, so the options are closed here before ask() opens them
    // again.
    Back();
    ask();
    Back();
    EXPECT_FALSE(draw3->isOn);
    EXPECT_FALSE(Settings().Draw3());
    EXPECT_EQ(Posted("Game_NewGame"), 0);
    Back();

    std::vector<brimlow::GameStart> starts;
    // Added after both refusals, so starts holds what the confirmation alone brings about.
    EventManager::AddListener(MsgType::Game_NewGame, [&](const engine::Message& m) {
        // The cast throws if the message carries anything but a GameStart, so the type of the
        // payload is checked as well.
        starts.push_back(std::any_cast<brimlow::GameStart>(m.data));
    });
    ask();
    Tap(BOX + "Ok");
    EXPECT_TRUE(Settings().Draw3());
    // Must hold before starts[0] is read; it also rules out a second deal.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].isDraw3);
    EXPECT_EQ(starts[0].mode, brimlow::GameMode::Winnable);
    EXPECT_TRUE(Open().empty()) << "the options closed";
    // The running game has to follow, not merely the stored setting.
    EXPECT_TRUE(game->IsDraw3());
}

TEST_F(ScreenDialogsTest, TheOptionsFollowTheLanguage) {
    OpenOptions();
    // Both texts are looked up before the change, so the open screen must update the objects it
    // already has.
    engine::Text* name = Find(OPTION + "Language/Line/Value")->GetComponent<engine::Text>();
    engine::Text* label = Find(OPTION + "Language/Line/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(name->text, "English");
    // The language is chosen by its English name, while the text below carries the short code
    // "ja".
    ASSERT_TRUE(brimlow::I18NManager::Instance()->SetLanguage("Japanese"));
    EXPECT_EQ(name->text, "日本語");
    EXPECT_EQ(label->text, "言語");
    EXPECT_EQ(label->language, "ja") << "drawn in the CJK fonts";
}

TEST_F(ScreenDialogsTest, TheStatisticsCombineTheDrawModesAndResetAfterConfirmation) {
    brimlow::StatisticsData& data = brimlow::PlayerManager::Instance()->GetStatisticsData();
    // Draw three has a game but no best time: the combined best time is draw one's.
    data.Set(brimlow::DrawMode::One, true, 120, 700, 95);
    // The loss comes after the win, which is why the streak row expects 0 in draw one.
    data.Set(brimlow::DrawMode::One, false, 0, 0, 0);
    data.Set(brimlow::DrawMode::Three, false, 0, 0, 0);
    EventManager::PostMessage(MsgType::UI_ShowStatistics);
    Settle();
    ASSERT_EQ(Open(), std::vector<std::string>{"UIStatistics"});
    struct Row {
        const char* row;
        const char* all;
        const char* draw1;
        const char* draw3;
    };
    // Three games with one won give 1/3 = 33.3% combined, against 1/2 = 50.0% for draw one. A
    // plain minimum over both modes would give a best time of 0, so a mode without a win has to be
    // left out.
    const Row rows[] = {
        {"played", "3", "2", "1"},
        {"won", "1", "1", "0"},
        {"winRate", "33.3%", "50.0%", "0.0%"},
        {"bestMoves", "120", "120", "0"},
        {"bestTime", "95", "95", "0"},
        {"bestScore", "700", "700", "0"},
        {"totalScore", "700", "700", "0"},
        {"streak", "0", "0", "0"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Figure(r.row, "All"), r.all) << r.row;
        EXPECT_EQ(Figure(r.row, "Draw1"), r.draw1) << r.row;
        EXPECT_EQ(Figure(r.row, "Draw3"), r.draw3) << r.row;
    }
    // A reset asks; cancelled, nothing changes; confirmed, every column shows zeros at once.
    Tap(STATISTICS + "Buttons/Reset");
    // This question uses the StyleYN buttons, not the StyleNY ones that BOX points to.
    Tap("Canvas/UINYBox/Center/Panel/Column/Content/StyleYN/Cancel");
    EXPECT_EQ(Figure("played", "All"), "3");
    Tap(STATISTICS + "Buttons/Reset");
    Tap("Canvas/UINYBox/Center/Panel/Column/Content/StyleYN/Ok");
    // The dialog is not reopened, so the figures must be refreshed in place.
    for (const char* column : {"All", "Draw1", "Draw3"}) {
        EXPECT_EQ(Figure("played", column), "0") << column;
        EXPECT_EQ(Figure("bestTime", column), "0") << column;
    }
    // The table could show zeros by itself; this makes sure that the record behind it was emptied
    // too.
    EXPECT_EQ(data.Get(brimlow::DrawMode::One).gamePlayed, 0);
    EXPECT_EQ(Open(), std::vector<std::string>{"UIStatistics"});
    Tap(STATISTICS + "Buttons/Ok");
    EXPECT_TRUE(Open().empty());
}

}  // namespace
}  // namespace screenstest
