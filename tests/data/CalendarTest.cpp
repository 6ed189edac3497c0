// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/Calendar.h"

namespace brimlow {

// Checks how dates move between stored text, Unix times and local calendar days, and how days are
// counted. The tests start in the fixture's Berlin time zone, and the conversions follow the
// process's zone, so one test can switch it midway. PrintTo makes GoogleTest show dates readably
// in failures; it stands outside the unnamed namespace so that lookup through LocalDate's
// namespace can find it.
void PrintTo(const LocalDate& date, std::ostream* out) {
    *out << date.year << "-" << date.month << "-" << date.day;
}

namespace {

using datatest::LocalTime;

class CalendarTest : public datatest::DataTest {};

TEST_F(CalendarTest, StoredDateFormats) {
    EXPECT_EQ(Calendar::FormatMonthDayYear(LocalTime(2024, 7, 5, 23, 59)), "07/05/2024");
    EXPECT_EQ(Calendar::FormatMonthDayYear(LocalTime(2024, 12, 31, 0, 0)), "12/31/2024");
    // This format has no zero padding, unlike the one above: 5 July is 7-5 here and 07/05 there.
    EXPECT_EQ(Calendar::FormatYearMonthDay({2024, 7, 5}), "2024-7-5");
    EXPECT_EQ(Calendar::FormatYearMonthDay({2024, 12, 25}), "2024-12-25");
}

TEST_F(CalendarTest, ParsesOnlyExactRealMonthDayYear) {
    struct Case {
        const char* text;
        std::optional<LocalDate> expected;
    };
    // The last good entry is a leap day; the same day in 2023 is refused. "+7/05/2024" has the
    // right length and a lenient number parser would take it, so each digit place must hold a
    // digit.
    const Case cases[] = {
        {"07/05/2024", LocalDate{2024, 7, 5}},
        {"02/29/2024", LocalDate{2024, 2, 29}},
        {"02/29/2023", std::nullopt},
        {"13/01/2024", std::nullopt},
        {"00/10/2024", std::nullopt},
        {"7/5/2024", std::nullopt},
        {"07-05-2024", std::nullopt},
        {"07/05/24", std::nullopt},
        {"07/05/2024 ", std::nullopt},
        {"+7/05/2024", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Calendar::ParseMonthDayYear(c.text), c.expected) << c.text;
}

TEST_F(CalendarTest, DaysInMonthKnowsLeapYears) {
    EXPECT_EQ(Calendar::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(Calendar::DaysInMonth(2023, 2), 28);
    // A century is a leap year only when 400 divides it: 1900 is not, 2000 is.
    EXPECT_EQ(Calendar::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(Calendar::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(Calendar::DaysInMonth(2024, 4), 30);
    EXPECT_EQ(Calendar::DaysInMonth(2024, 12), 31);
    // A month outside the year has no days, which is not an error.
    EXPECT_EQ(Calendar::DaysInMonth(2024, 13), 0);
}

TEST_F(CalendarTest, LocalDateFollowsTheTimeZone) {
    // 22:30 UTC on 5 July is already 6 July in Berlin but still 5 July in New York.
    const std::time_t instant = 1720218600;  // 2024-07-05 22:30:00 UTC
    EXPECT_EQ(Calendar::DateOf(instant), (LocalDate{2024, 7, 6}));
    // This changes the zone of the whole process; the fixture's TearDown puts the earlier one
    // back.
    datatest::SetTimeZone(datatest::TZ_NEW_YORK);
    EXPECT_EQ(Calendar::DateOf(instant), (LocalDate{2024, 7, 5}));
}

TEST_F(CalendarTest, TimesBeyondTheCalendarReadAsTheEpoch) {
    // The first time lies shortly before year 1, and the second is the first second of year 10000
    // in UTC.
    for (std::time_t t : {std::time_t{-62200000000}, std::time_t{253402300800}, std::time_t{1} << 60}) {
        EXPECT_EQ(Calendar::DateOf(t), (LocalDate{1970, 1, 1})) << t;
    }
}

TEST_F(CalendarTest, DaysBetweenCountsCalendarDaysNotHours) {
    // The two times are 90 seconds apart, so dividing their difference by a day's seconds would
    // give 0.
    const LocalDate before = Calendar::DateOf(LocalTime(2024, 7, 5, 23, 59));
    const LocalDate after = Calendar::DateOf(LocalTime(2024, 7, 6, 0, 0, 30));
    EXPECT_EQ(Calendar::DaysBetween(before, after), 1);
    EXPECT_EQ(Calendar::DaysBetween(after, before), -1);
    EXPECT_EQ(Calendar::DaysBetween({2024, 2, 28}, {2024, 3, 1}), 2);
    EXPECT_EQ(Calendar::DaysBetween({2023, 12, 31}, {2024, 1, 1}), 1);
    // The summer-time change makes a 23-hour day; it is still one day.
    EXPECT_EQ(Calendar::DaysBetween(Calendar::DateOf(LocalTime(2024, 3, 31, 0, 30)),
                                    Calendar::DateOf(LocalTime(2024, 4, 1, 0, 10))),
              1);
    // Berlin's clocks go forward later that day; a midnight worked out an hour early would land on
    // 30 March.
    EXPECT_EQ(Calendar::DateOf(Calendar::Midnight({2024, 3, 31})), (LocalDate{2024, 3, 31}));
}

}  // namespace
}  // namespace brimlow
