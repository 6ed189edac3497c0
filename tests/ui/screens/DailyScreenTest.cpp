// SPDX-License-Identifier: MIT
// The daily calendar on 15 March 2024: which days can be chosen, what is selected, the bar and
// its medals, the month arrows, the play button, the guide, the crown sequence after a win, and
// the daily tip.
#include <gtest/gtest.h>

#include "Screens2Fixture.h"
#include "data/SettingManager.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "sdk/core/QXPrefs.h"
#include "ui/screens/UIDailyTip.h"
#include "ui/screens/UIMedal.h"

namespace screenstest {
namespace {

using brimlow::LocalDate;
using brimlow::UIDaily;

// Turns the calendar's state into plain values, such as ISO dates, day numbers and the bar's text,
// so that a whole month is compared in one line and a failure prints readable days. The helpers
// read the live screen, so the tests open the calendar before they use them.
class DailyScreenTest : public Screens2Test {
protected:
    UIDaily& Screen() const { return DailyScreen(); }

    // Gives "none" when no cell is selected, so a missing selection shows up as a failed
    // comparison and not as a null access.
    std::string Selected() const {
        const brimlow::UIDailyDateItem* cell = Screen().selectedDateItem;
        return cell != nullptr ? brimlow::DailyCalendar::IsoText(cell->dateTime) : "none";
    }
    bool PlayShown() const { return Screen().playBtn->GetObject().IsActiveSelf(); }
    std::string BarText() const { return Screen().medalDaysText->text; }

    // The days of the shown month that can be tapped, as day numbers.
    std::vector<int> Clickable() const {
        std::vector<int> days;
        // Goes through the cells in grid order, which yields ascending days and allows a direct
        // comparison with Days. Hidden cells are left out first: they stand for no day of the
        // shown month.
        for (const brimlow::UIDailyDateItem* cell : Screen().dailyItemList)
            if (cell->GetObject().IsActiveSelf() && cell->IsClickAble()) days.push_back(cell->dateTime.day);
        return days;
    }

    // Both ends are included: Days(1, 15) has fifteen entries. With from above to the result is
    // empty.
    static std::vector<int> Days(int from, int to) {
        std::vector<int> days;
        for (int d = from; d <= to; ++d) days.push_back(d);
        return days;
    }

    // Taps the button by its path instead of calling its handler. The assertion leaves only this
    // helper, so after a null button the test is marked as failed but its body goes on.
    void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        Tap(Path(button->GetObject()));
    }

    // Climbs to the root and joins the names on the way back, so the root comes first and without
    // a leading slash, as in "Canvas/UIBottom".
    static std::string Path(const engine::Object& o) {
        return o.Parent() == nullptr ? o.name : Path(*o.Parent()) + "/" + o.name;
    }
};

TEST_F(DailyScreenTest, TheCurrentMonthUpToTodayAndThePreviousMonthCanBeChosen) {
    OpenDaily();
    // Six weeks of seven days hold a month whatever weekday it starts on. March 2024 fills the
    // indices 5 to 35. The test stops here if the size differs, because the next checks index into
    // the list.
    ASSERT_EQ(Screen().dailyItemList.size(), 42u);
    EXPECT_EQ(Screen().ShownMonth(), (brimlow::DailyCalendar::YearMonth{2024, 3}));
    EXPECT_EQ(Screen().monthTitleText->text, "March");
    // 1 March 2024 is a Friday: the sixth cell.
    EXPECT_EQ(Screen().dailyItemList[5]->dateTime, (LocalDate{2024, 3, 1}));
    // The cell before the first of the month is hidden instead of showing the last day of
    // February.
    EXPECT_FALSE(Screen().dailyItemList[4]->GetObject().IsActiveSelf());
    // Today, the 15th, is still included; the 16th is the first future day.
    EXPECT_EQ(Clickable(), Days(1, 15));
    EXPECT_TRUE(Cell(16)->uiFutureGo->IsActiveSelf());
    EXPECT_FALSE(Cell(16)->uiPastGo->IsActiveSelf());
    EXPECT_EQ(Selected(), "2024-03-15");
    EXPECT_TRUE(PlayShown());
    // Only the month before can be reached from here.
    EXPECT_FALSE(Screen().nextMonthBtn->interactable);
    EXPECT_TRUE(Screen().nextImageNone->IsActiveSelf());
    EXPECT_TRUE(Screen().preMonthBtn->interactable);

    // A future day refuses the tap.
    Cell(20)->OnItemClick();
    // The handler was called directly, so the refusal comes from the code behind the tap and does
    // not depend on the cell being out of reach.
    EXPECT_EQ(Selected(), "2024-03-15");

    Press(Screen().preMonthBtn);
    EXPECT_EQ(Screen().ShownMonth(), (brimlow::DailyCalendar::YearMonth{2024, 2}));
    EXPECT_EQ(Screen().monthTitleText->text, "February");
    // 2024 is a leap year and all of February lies in the past, so its 29 days are open and the
    // latest one is selected.
    EXPECT_EQ(Clickable(), Days(1, 29));
    EXPECT_EQ(Selected(), "2024-02-29");
    // The month buttons have swapped roles: the reachable range is two months, and this is its
    // other end.
    EXPECT_TRUE(Screen().nextMonthBtn->interactable);
    EXPECT_FALSE(Screen().preMonthBtn->interactable);
    EXPECT_TRUE(Screen().preImageNone->IsActiveSelf());

    // Reopened in the same run, the screen comes back to the month it showed.
    Back();
    // Makes sure the screen has really closed; otherwise the next call would not test a reopening.
    ASSERT_FALSE(Screen().GetDialogActiveSelf());
    OpenDaily();
    EXPECT_EQ(Screen().ShownMonth(), (brimlow::DailyCalendar::YearMonth{2024, 2}));
    EXPECT_FALSE(Screen().preMonthBtn->interactable);
}

TEST_F(DailyScreenTest, TheSelectionEndsOnTheLatestUnsolvedDayAndThePlayButtonOnlyOffersUnsolvedOnes) {
    struct Case {
        const char* what;
        std::vector<int> won;  // days of March
        const char* selected;
        bool play;
        const char* bar;
    };
    // The search for the selection runs back from today, the 15th: with the 13th, 14th and 15th
    // won it stops on the 12th. When nothing is left it falls back to today and the play button
    // goes away. The bar counts against the full 31 days, not against the days passed so far.
    const Case cases[] = {
        {"nothing won", {}, "2024-03-15", true, "0/31"},
        {"today won", {15}, "2024-03-14", true, "1/31"},
        {"the last days won", {13, 14, 15}, "2024-03-12", true, "3/31"},
        {"every day up to today won", Days(1, 15), "2024-03-15", false, "15/31"},
        {"ten days won", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "2024-03-15", true, "10/31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the wins of the case before. The fourth case leaves fifteen won days, and the
        // fifth must show "10/31" again.
        Relaunch();
        for (int day : c.won) Win({2024, 3, day});
        OpenDaily();
        EXPECT_EQ(Selected(), c.selected);
        // The selection is kept twice, as the screen's pointer and as the cell's own state, and
        // the two have to agree.
        EXPECT_TRUE(Screen().selectedDateItem->IsSelected());
        EXPECT_EQ(PlayShown(), c.play);
        EXPECT_EQ(BarText(), c.bar);
        for (int day : c.won) EXPECT_TRUE(Cell(day)->IsDone()) << day;
        const std::size_t won = c.won.size();
        // In March the medals need 10, 20 and 31 days. No case goes beyond 15, so just the first
        // medal appears, and only in the last two cases.
        for (int m = 0; m < UIDaily::MEDALS; ++m)
            EXPECT_EQ(Screen().medals[static_cast<size_t>(m)]->IsShown(), won >= (m == 0 ? 10u : m == 1 ? 20u : 31u))
                << m;
    }
    // A solved day can be chosen, but offers no game.
    Cell(3)->OnItemClick();
    // The last case is still on the screen, with days 1 to 10 won: the 3rd is solved and the 12th
    // below is not.
    EXPECT_EQ(Selected(), "2024-03-03");
    EXPECT_FALSE(PlayShown());
    Cell(12)->OnItemClick();
    EXPECT_TRUE(PlayShown());
    // The value is the share of the month that is won, so choosing other days has not moved it.
    EXPECT_NEAR(Screen().MedalValue(), 10.f / 31, 1e-6);
}

TEST_F(DailyScreenTest, PlayStartsTheChosenDaysGameOnceTheScreenHasClosed) {
    brimlow::SettingManager::Instance()->SetDraw3(true);
    OpenDaily();
    Press(Screen().preMonthBtn);
    // A day other than the 29th, which the month selects by itself, so the date checked below
    // proves that the choice was carried over.
    Cell(3)->OnItemClick();
    // Compared as a difference, because new games may have been posted before this point.
    const int before = Posted("Game_NewGame");
    Press(Screen().playBtn);
    EXPECT_FALSE(Screen().GetDialogActiveSelf());
    EXPECT_TRUE(root->IsActiveSelf()) << "the table is back";
    EXPECT_EQ(Posted("Game_NewGame"), before + 1);
    const brimlow::GameStart& start = manager->GetGameStart();
    EXPECT_EQ(start.mode, brimlow::GameMode::Daily);
    EXPECT_TRUE(start.isDraw3);
    // The start carries a point in time; DateOf reduces it to the calendar day before the
    // comparison.
    EXPECT_EQ(brimlow::Calendar::DateOf(start.dateTime), (LocalDate{2024, 2, 3}));
    // A single entry: closing the screen passes the notification setting on once. Here it is true,
    // while the close button's test turns it off first and expects false.
    EXPECT_EQ(ads.notifications, std::vector<bool>{true});
}

TEST_F(DailyScreenTest, TheCloseButtonBringsTheBarBackAndSwitchesTheNotificationsAsSet) {
    brimlow::SettingManager::Instance()->SetNotification(false);
    OpenDaily();
    EXPECT_FALSE(root->IsActiveSelf()) << "the table hides behind the screen";
    const int newGames = Posted("Game_NewGame");
    Press(Screen().closeBtn);
    EXPECT_FALSE(Screen().GetDialogActiveSelf());
    EXPECT_TRUE(root->IsActiveSelf());
    EXPECT_EQ(Posted("UI_ShowBottomState"), 1);
    // Closing must not deal a game, which is what separates this way out from the play button.
    EXPECT_EQ(Posted("Game_NewGame"), newGames);
    EXPECT_EQ(ads.notifications, std::vector<bool>{false});
}

TEST_F(DailyScreenTest, TheGuideShowsOnTheFirstOpeningOnlyAndNotToAPlayerWhoHasACrown) {
    OpenDaily();
    EXPECT_EQ(Posted("UI_ShowDailyGuide"), 1);
    // The fallback is false, so a true result means that the first opening has stored the flag.
    EXPECT_TRUE(QX::QXPrefs::GetBool(UIDaily::SHOW_DAILY_GUIDE, false));
    Back();
    OpenDaily();
    EXPECT_EQ(Posted("UI_ShowDailyGuide"), 1);
    // The button shows the guide on request, although the stored flag now keeps it from opening by
    // itself.
    Press(Screen().guideBtn);
    EXPECT_EQ(Posted("UI_ShowDailyGuide"), 2);

    // Another install that has won a daily before its first opening.
    QX::QXPrefs::DeleteKey(UIDaily::SHOW_DAILY_GUIDE);
    Relaunch();
    Win({2024, 3, 2});
    // The two guide messages from the first half would otherwise still be counted.
    posted.clear();
    OpenDaily();
    EXPECT_EQ(Posted("UI_ShowDailyGuide"), 0);
}

TEST_F(DailyScreenTest, AWinFliesItsCrownOntoItsDayThenBringsTheMedalItEarned) {
    // Nine wins, so that the one on the 20th becomes the tenth and earns the first medal, index 0.
    for (int day = 1; day <= 9; ++day) Win({2024, 2, day});
    // The tenth day of February won, from the calendar showing March.
    OpenDaily();
    // The screen now remembers March. Showing February below therefore has to come from the date
    // of the win.
    Back();
    const brimlow::UDDaily won = Win({2024, 2, 20});
    ASSERT_TRUE(won.showCrownAnim);
    ASSERT_EQ(won.showMedalIndex, 0);
    screens->ShowDaily(won);
    EXPECT_EQ(Screen().ShownMonth(), (brimlow::DailyCalendar::YearMonth{2024, 2})) << "the month of the win";
    EXPECT_FALSE(Cell(20)->IsDone()) << "its crown is still to come";
    EXPECT_FALSE(Screen().medals[0]->IsShown());
    // The crown sequence starts once the opening has come to rest, and the day stays unsolved
    // while the crown is in flight.
    Settle();
    ASSERT_TRUE(Screen().IsCrownSequenceRunning());
    EXPECT_TRUE(Screen().crownFx->IsActiveSelf());
    EXPECT_FALSE(Cell(20)->IsDone());
    // Long enough for the whole sequence. Afterwards the day, the bar and the medal have changed
    // together.
    engine->RunFor(1.2);
    EXPECT_FALSE(Screen().IsCrownSequenceRunning());
    EXPECT_FALSE(Screen().crownFx->IsActiveSelf());
    EXPECT_TRUE(Cell(20)->IsDone());
    EXPECT_EQ(BarText(), "10/29");
    EXPECT_TRUE(Screen().medals[0]->IsShown());
    EXPECT_TRUE(Screen().medals[0]->IsPlaying());
    EXPECT_FALSE(Screen().medals[1]->IsPlaying());
    // With the 20th solved, the latest unsolved day of February is the 29th, so the selection does
    // not stay on the day of the win.
    EXPECT_EQ(Selected(), "2024-02-29") << "the calendar was refreshed";
    // The flag in the screen's own copy is taken down once the crown has landed.
    EXPECT_FALSE(Screen().udDaily->showCrownAnim);

    // Opening again without a win plays nothing.
    Back();
    OpenDaily();
    EXPECT_FALSE(Screen().IsCrownSequenceRunning());
    EXPECT_TRUE(Cell(20)->IsDone());
}

TEST_F(DailyScreenTest, TheMedalsFollowTheirDaysOnTheBarAndTheLastOneEveryDayOfTheMonth) {
    // 28 wins leave one day open; the 29th then completes the month and earns the last medal,
    // index 2.
    for (int day = 1; day <= 28; ++day) Win({2024, 2, day});
    const brimlow::UDDaily last = Win({2024, 2, 29});
    EXPECT_EQ(last.showMedalIndex, 2);
    OpenDaily(last);
    engine->RunFor(1.2);
    EXPECT_EQ(BarText(), "29/29");
    for (int m = 0; m < UIDaily::MEDALS; ++m) EXPECT_TRUE(Screen().medals[static_cast<size_t>(m)]->IsShown()) << m;
    EXPECT_TRUE(Screen().medals[2]->IsPlaying());
    // Placed where 10, 20 and 29 days lie on the bar.
    EXPECT_NEAR(Screen().medals[0]->GetObject().Transform().anchorMin.x, 10.f / 29, 1e-6);
    EXPECT_NEAR(Screen().medals[2]->GetObject().Transform().anchorMin.x, 1, 1e-6);
    // The last caption is the length of the shown month, so it changes from month to month.
    EXPECT_EQ(Screen().medalCaptions[2]->text, "29");
}

TEST_F(DailyScreenTest, AMonthRememberedFromBeforeAChangeOfMonthIsNoLongerShown) {
    OpenDaily();
    Press(Screen().preMonthBtn);
    Back();
    // Two months on, February can no longer be played.
    now = brimlow::DailyCalendar::Noon({2024, 4, 2});
    OpenDaily();
    EXPECT_EQ(Screen().ShownMonth(), (brimlow::DailyCalendar::YearMonth{2024, 4}));
    EXPECT_EQ(Clickable(), Days(1, 2));
    EXPECT_FALSE(Screen().nextMonthBtn->interactable);
}

TEST_F(DailyScreenTest, TheMessagesOpenTheCalendarWithAWinOnlyWhenTheyCarryOne) {
    const brimlow::UDDaily won = Win({2024, 3, 4});
    brimlow::EventManager::PostMessageData(brimlow::MsgType::UI_ShowDaily, won);
    Settle();
    ASSERT_TRUE(Screen().GetDialogActiveSelf());
    // Must hold before the next line reads through the optional.
    ASSERT_TRUE(Screen().udDaily.has_value());
    EXPECT_EQ(Screen().udDaily->date, won.date);
    Back();
    // A payload of another type still opens the calendar, just without a win. The win from the
    // first message must not be left over either.
    brimlow::EventManager::PostMessageData(brimlow::MsgType::UI_ShowDaily, std::string("not a day"));
    Settle();
    EXPECT_TRUE(Screen().GetDialogActiveSelf());
    EXPECT_FALSE(Screen().udDaily.has_value());
    Back();
    brimlow::EventManager::PostMessage(brimlow::MsgType::UI_ShowTheme);
    Settle();
    // The theme screen is the sole entry, so the calendar is not left open beneath it.
    EXPECT_EQ(Open(), (std::vector<std::string>{"UITheme"}));
}

TEST_F(DailyScreenTest, TheDailyTipStartsTodaysChallenge) {
    screens->ShowDailyTip();
    Settle();
    ASSERT_NE(screens->uiDailyTip, nullptr);
    // The last entry of the list is the dialog on top.
    EXPECT_EQ(Open().back(), brimlow::UIDailyTip::TEMPLATE);
    Press(screens->uiDailyTip->playBtn);
    EXPECT_FALSE(screens->uiDailyTip->GetDialogActiveSelf());
    EXPECT_EQ(manager->GetGameStart().mode, brimlow::GameMode::Daily);
    // The tip starts today's game directly; the calendar was not opened and no day was chosen.
    EXPECT_EQ(brimlow::Calendar::DateOf(manager->GetGameStart().dateTime), (LocalDate{2024, 3, 15}));
    // Its close button only closes.
    screens->ShowDailyTip();
    Settle();
    // The game started by the play button is already counted, so the close button is measured from
    // here.
    const int newGames = Posted("Game_NewGame");
    Press(screens->uiDailyTip->closeBtn);
    EXPECT_FALSE(screens->uiDailyTip->GetDialogActiveSelf());
    EXPECT_EQ(Posted("Game_NewGame"), newGames);
}

}  // namespace
}  // namespace screenstest
