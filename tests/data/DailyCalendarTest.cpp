// SPDX-License-Identifier: MIT
// Which daily challenges can be played, and where a month's days lie on the calendar.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/DailyCalendar.h"

namespace brimlow {
namespace {

using DailyCalendar::YearMonth;

TEST(DailyCalendarTest, OnlyTheCurrentMonthUpToTodayAndThePreviousMonthCanBePlayed) {
    struct Case {
        LocalDate today;
        LocalDate date;
        bool playable;
        const char* why;  // part of the refusal
    };
    const Case cases[] = {
        {{2024, 3, 15}, {2024, 3, 15}, true, ""},
        {{2024, 3, 15}, {2024, 3, 1}, true, ""},
        {{2024, 3, 15}, {2024, 3, 16}, false, "not out yet"},
        {{2024, 3, 15}, {2024, 2, 1}, true, ""},
        {{2024, 3, 15}, {2024, 2, 29}, true, ""},
        {{2024, 3, 15}, {2024, 1, 31}, false, "only 2024-02 and 2024-03"},
        {{2024, 3, 15}, {2025, 2, 1}, false, "not out yet"},
        {{2024, 3, 15}, {2023, 3, 15}, false, "no longer"},
        // January reaches back into December of the year before.
        {{2025, 1, 2}, {2024, 12, 1}, true, ""},
        {{2025, 1, 2}, {2024, 11, 30}, false, "only 2024-12 and 2025-01"},
        {{2024, 3, 15}, {2024, 2, 30}, false, "not a real date"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> refusal = DailyCalendar::Refusal(c.date, c.today);
        EXPECT_EQ(DailyCalendar::IsPlayable(c.date, c.today), c.playable) << DailyCalendar::IsoText(c.date);
        if (c.playable) continue;
        ASSERT_TRUE(refusal.has_value());
        EXPECT_NE(refusal->find(c.why), std::string::npos) << *refusal;
    }
}

TEST(DailyCalendarTest, AMonthStartsOnItsWeekdayAndEndsWhereItCanBePlayed) {
    struct Case {
        YearMonth month;
        LocalDate today;
        int first, days, last;
    };
    const Case cases[] = {
        // March 2024 starts on a Friday; on the 15th the 15th is the last playable cell.
        {{2024, 3}, {2024, 3, 15}, 5, 31, 19},
        // February of a leap year, all playable from March.
        {{2024, 2}, {2024, 3, 15}, 4, 29, 32},
        // September 2024 starts on a Sunday: cell 0.
        {{2024, 9}, {2024, 10, 1}, 0, 30, 29},
        // June 2024 starts on a Saturday and its 30 days reach the sixth row.
        {{2024, 6}, {2024, 7, 4}, 6, 30, 35},
        // The first of the month: only day 1.
        {{2024, 6}, {2024, 6, 1}, 6, 30, 6},
    };
    for (const Case& c : cases) {
        const DailyCalendar::MonthLayout layout = DailyCalendar::Layout(c.month, c.today);
        EXPECT_EQ(layout.first, c.first) << c.month.month;
        EXPECT_EQ(layout.days, c.days) << c.month.month;
        EXPECT_EQ(layout.last, c.last) << c.month.month;
        EXPECT_LT(layout.first + layout.days - 1, DailyCalendar::CELLS);
    }
    EXPECT_EQ(DailyCalendar::PreviousMonth({2025, 1}), (YearMonth{2024, 12}));
    EXPECT_TRUE(DailyCalendar::IsShownMonth({2024, 12}, {2025, 1, 9}));
    EXPECT_FALSE(DailyCalendar::IsShownMonth({2024, 11}, {2025, 1, 9}));
    EXPECT_FALSE(DailyCalendar::IsShownMonth({2025, 2}, {2025, 1, 9}));
}

// Berlin time, as the fixture sets it.
class DailyCalendarClockTest : public datatest::DataTest {};

TEST_F(DailyCalendarClockTest, ADailyGameStartsAtNoonOfItsDayWhateverTheSummerTime) {
    // The days the clocks change, and a plain one.
    for (const LocalDate date : {LocalDate{2024, 3, 31}, LocalDate{2024, 10, 27}, LocalDate{2024, 7, 5}})
        EXPECT_EQ(Calendar::DateOf(DailyCalendar::Noon(date)), date) << DailyCalendar::IsoText(date);
}

}  // namespace
}  // namespace brimlow
