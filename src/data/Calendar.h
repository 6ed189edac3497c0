// SPDX-License-Identifier: MIT
#pragma once

#include <compare>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace brimlow {

// A calendar date of the device's local time zone.
struct LocalDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31

    auto operator<=>(const LocalDate&) const = default;
};

// Local-calendar helpers shared by the daily data, today's scores, the daily tip and the saved game.
namespace Calendar {

LocalDate DateOf(std::time_t unixTime);
// Local midnight at the start of the date (the date's time of day is lost in storage).
std::time_t Midnight(const LocalDate& date);
// Whole calendar days from `from` to `to` (negative when `to` is earlier).
long DaysBetween(const LocalDate& from, const LocalDate& to);
int DaysInMonth(int year, int month);
bool IsValid(const LocalDate& date);

// "MM/dd/yyyy", the saved game's date.
std::string FormatMonthDayYear(std::time_t unixTime);
// Exactly two digits, two digits, four digits, slashes; a real date or none.
std::optional<LocalDate> ParseMonthDayYear(std::string_view text);
// "yyyy-M-d" without leading zeros, the key of today's scores.
std::string FormatYearMonthDay(const LocalDate& date);

}  // namespace Calendar
}  // namespace brimlow
