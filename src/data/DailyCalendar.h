// SPDX-License-Identifier: MIT
#pragma once

#include <compare>
#include <ctime>
#include <optional>
#include <string>

#include "data/Calendar.h"

namespace brimlow {

// Which daily challenges can be played, and where a month's days lie on the daily screen's
// calendar of 6 rows of 7 days, Sunday first. The days of the current month up to today and
// every day of the previous month can be played; nothing else can.
namespace DailyCalendar {

constexpr int COLUMNS = 7;
constexpr int ROWS = 6;
constexpr int CELLS = COLUMNS * ROWS;

struct YearMonth {
    int year = 0;
    int month = 0;  // 1..12

    auto operator<=>(const YearMonth&) const = default;
};

YearMonth MonthOf(const LocalDate& date);
// December of the year before for January.
YearMonth PreviousMonth(YearMonth month);
// 0 Sunday ... 6 Saturday.
int Weekday(const LocalDate& date);
// The current month or the one before it: the two months the calendar can show.
bool IsShownMonth(YearMonth month, const LocalDate& today);

// Where a month lies on the calendar.
struct MonthLayout {
    int first = 0;  // the cell of day 1
    int days = 0;
    int last = 0;   // the cell of the last day that can be played (today in the current month)
};
MonthLayout Layout(YearMonth month, const LocalDate& today);

// Why the daily challenge of `date` cannot be played on `today`; none when it can.
std::optional<std::string> Refusal(const LocalDate& date, const LocalDate& today);
bool IsPlayable(const LocalDate& date, const LocalDate& today);

// The time a daily game of the date starts with: local noon, away from midnight and the
// summer-time shifts, so that it reads back as the same date.
std::time_t Noon(const LocalDate& date);
// "2024-03-05".
std::string IsoText(const LocalDate& date);

}  // namespace DailyCalendar
}  // namespace brimlow
