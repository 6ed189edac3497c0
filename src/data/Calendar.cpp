// SPDX-License-Identifier: MIT
#include "data/Calendar.h"

#include <fmt/format.h>

#include <chrono>

namespace brimlow::Calendar {

namespace {

// Converts between Unix times, local calendar dates and their text forms. The C library handles
// the time zone, while day counts and month lengths come from the chrono calendar, which knows no
// time of day. Text is checked for its shape first and then for being a real date.
std::chrono::sys_days DayNumber(const LocalDate& date) {
    return std::chrono::sys_days{std::chrono::year{date.year} / std::chrono::month{unsigned(date.month)} /
                                 std::chrono::day{unsigned(date.day)}};
}

// There is no overflow check: the callers pass at most four digits. Signs and spaces are refused,
// as is empty text.
bool ParseDigits(std::string_view text, int& out) {
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return !text.empty();
}

}  // namespace

LocalDate DateOf(std::time_t unixTime) {
    std::tm local{};
    // Stored times are outside input: one beyond the calendar's years reads as the epoch.
    if (localtime_r(&unixTime, &local) == nullptr || local.tm_year < 1 - 1900 || local.tm_year > 9999 - 1900)
        return {1970, 1, 1};
    // The C library counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::time_t Midnight(const LocalDate& date) {
    std::tm local{};
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    // A negative value lets mktime find out itself whether summer time applies on that date.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

long DaysBetween(const LocalDate& from, const LocalDate& to) {
    // Counting day numbers instead of seconds keeps days of 23 or 25 hours from shifting the
    // result.
    return static_cast<long>((DayNumber(to) - DayNumber(from)).count());
}

int DaysInMonth(int year, int month) {
    using namespace std::chrono;
    if (month < 1 || month > 12) return 0;
    // The calendar's last day takes care of leap years: February has 29 days in 2024 and 28 in
    // 2023.
    return static_cast<int>(unsigned(
        (year_month_day_last{std::chrono::year{year} / std::chrono::month{unsigned(month)} / last}).day()));
}

bool IsValid(const LocalDate& date) {
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

std::string FormatMonthDayYear(std::time_t unixTime) {
    const LocalDate d = DateOf(unixTime);
    return fmt::format("{:02}/{:02}/{:04}", d.month, d.day, d.year);
}

std::optional<LocalDate> ParseMonthDayYear(std::string_view text) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
    LocalDate d;
    if (!ParseDigits(text.substr(0, 2), d.month) || !ParseDigits(text.substr(3, 2), d.day) ||
        !ParseDigits(text.substr(6, 4), d.year))
        return std::nullopt;
    // Text such as 02/30/2024 has the right shape and digits but is refused here.
    if (!IsValid(d)) return std::nullopt;
    return d;
}

std::string FormatYearMonthDay(const LocalDate& date) {
    return fmt::format("{}-{}-{}", date.year, date.month, date.day);
}

}  // namespace brimlow::Calendar
