// SPDX-License-Identifier: MIT
#include "data/DailyCalendar.h"

#include <fmt/format.h>

#include <chrono>

namespace brimlow::DailyCalendar {

namespace {

// Works out which days have a playable daily challenge and where a month falls on the calendar
// grid. Everything is measured against a `today` given by the caller, so no clock is read here.
// Refusal holds the rule for single days, and IsPlayable only asks whether it gave a reason, so
// the two cannot disagree.
std::string MonthText(YearMonth month) {
    return fmt::format("{:04}-{:02}", month.year, month.month);
}

}  // namespace

YearMonth MonthOf(const LocalDate& date) {
    return {date.year, date.month};
}

YearMonth PreviousMonth(YearMonth month) {
    // January 2024 gives December 2023.
    if (month.month <= 1) return {month.year - 1, 12};
    return {month.year, month.month - 1};
}

int Weekday(const LocalDate& date) {
    using namespace std::chrono;
    const sys_days day{year{date.year} / std::chrono::month{unsigned(date.month)} / std::chrono::day{unsigned(date.day)}};
    return static_cast<int>(weekday{day}.c_encoding());
}

bool IsShownMonth(YearMonth month, const LocalDate& today) {
    const YearMonth current = MonthOf(today);
    return month == current || month == PreviousMonth(current);
}

MonthLayout Layout(YearMonth month, const LocalDate& today) {
    MonthLayout layout;
    layout.first = Weekday({month.year, month.month, 1});
    layout.days = Calendar::DaysInMonth(month.year, month.month);
    const int playableDays = month == MonthOf(today) ? today.day : layout.days;
    // March 2024 begins on a Friday, so first is 5. If today is 5 March, last is 5 + 5 - 1 = 9;
    // seen from April, it is 5 + 31 - 1 = 35.
    layout.last = layout.first + playableDays - 1;
    return layout;
}

std::optional<std::string> Refusal(const LocalDate& date, const LocalDate& today) {
    // This comes first because the comparisons below only order the numbers and would let a 30
    // February through.
    if (!Calendar::IsValid(date)) return std::string("not a real date");
    const YearMonth current = MonthOf(today);
    const YearMonth previous = PreviousMonth(current);
    if (date > today)
        return fmt::format("the daily challenge of {} is not out yet: today is {}", IsoText(date),
                           IsoText(today));
    // Later dates are already gone, so only the lower bound is left. Years compare before months,
    // which puts December 2023 ahead of January 2024.
    if (MonthOf(date) < previous)
        return fmt::format("the daily challenge of {} can no longer be played: only {} and {} up to today can",
                           IsoText(date), MonthText(previous), MonthText(current));
    return std::nullopt;
}

bool IsPlayable(const LocalDate& date, const LocalDate& today) {
    return !Refusal(date, today).has_value();
}

std::time_t Noon(const LocalDate& date) {
    // On a day when the clocks change by an hour after midnight this lands on 11 or 13 o'clock,
    // still on the same date.
    return Calendar::Midnight(date) + 12 * 3600;
}

std::string IsoText(const LocalDate& date) {
    return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
}

}  // namespace brimlow::DailyCalendar
