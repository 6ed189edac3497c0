// SPDX-License-Identifier: MIT
#include "data/DailyData.h"

#include <fmt/format.h>

#include <algorithm>

#include "sdk/core/QXPrefs.h"
#include "data/Calendar.h"
#include "data/JsonRecord.h"
#include "data/PrefsKey.h"
#include "data/SaturatingAdd.h"
#include "engine/Log.h"

namespace brimlow {

namespace {

// Keeps a score for each day of a month, stored in the preferences as one JSON list per month,
// together with an all-time crown count stored on its own. Every access goes through Month, which
// takes the list from the cache, else from the store, else starts a list of zeros. Zero marks a
// day not yet solved. RecordWin is the step for a finished daily game: it works out the animations
// from the state before the win and then saves the score.
std::string ToJsonText(const std::vector<int>& scores) {
    return JsonRecord::Dump(JsonRecord::Json(scores));
}

}  // namespace

void DailyData::Load() {
    totalCrown = QX::QXPrefs::GetInt(PrefsKey::Player_Daily_TotoalCrown, 0);
    showingMonth = 0;
    showingYear = 0;
    // A reload (an imported progress) must not keep months read from the store before.
    cachedScores.clear();
}

std::string DailyData::DailyMonthKey(int year, int month) {
    return fmt::format("{}_{}", year, month);
}

// False covers both a month never stored and one whose text cannot be read; Month answers either
// with a fresh list.
bool DailyData::CacheMonthData(int year, int month) {
    const std::string key = DailyMonthKey(year, month);
    if (cachedScores.contains(key)) return true;
    const std::string text = QX::QXPrefs::GetString(key, "");
    if (text.empty()) return false;
    auto scores = ParseMonth(text);
    if (!scores) return false;  // unreadable: treated as absent, so the month starts again
    cachedScores[key] = std::move(*scores);
    return true;
}

void DailyData::InitMonthData(int year, int month) {
    std::vector<int> zeros(DAYS_PER_RECORD, 0);
    const std::string key = DailyMonthKey(year, month);
    // The zeros are saved at once, so merely asking for the score of an unknown month writes a
    // record, replacing any unreadable text.
    QX::QXPrefs::SaveString(key, ToJsonText(zeros));
    cachedScores[key] = std::move(zeros);
}

std::vector<int>& DailyData::Month(int year, int month) {
    if (!CacheMonthData(year, month)) InitMonthData(year, month);
    // The entry is sure to exist by now, so the lookup does not insert an empty list that DayIndex
    // could point beyond.
    return cachedScores[DailyMonthKey(year, month)];
}

int DailyData::DayIndex(int day) {
    // Callers pass days of real dates; anything else is clamped rather than read out of range.
    if (day < 1 || day > DAYS_PER_RECORD) {
        engine::Log::Warning(fmt::format("daily data: day {} out of range", day));
        return std::clamp(day, 1, DAYS_PER_RECORD) - 1;
    }
    return day - 1;
}

bool DailyData::Solved(int year, int month, int day) {
    return GetScore(year, month, day) != 0;
}

int DailyData::GetScore(int year, int month, int day) {
    return Month(year, month)[DayIndex(day)];
}

int DailyData::GetCompleteCount(int year, int month) {
    const auto& scores = Month(year, month);
    return static_cast<int>(std::count_if(scores.begin(), scores.end(), [](int s) { return s > 0; }));
}

void DailyData::SetTodayScore(int year, int month, int day, int score) {
    auto& scores = Month(year, month);
    const int index = DayIndex(day);
    // The old value has to be tested before it is overwritten: the crown belongs to the first
    // score of a day, and replacing a score earns no second one.
    if (scores[index] == 0) IncreaseAndSaveAllTimeCrown();
    scores[index] = score;
    QX::QXPrefs::SaveString(DailyMonthKey(year, month), ToJsonText(scores));
}

void DailyData::IncreaseAndSaveAllTimeCrown() {
    // The count stops at the largest value instead of wrapping around.
    totalCrown = SaturatingAdd(totalCrown, 1);
    QX::QXPrefs::SaveInt(PrefsKey::Player_Daily_TotoalCrown, totalCrown);
}

UDDaily DailyData::RecordWin(std::time_t date, int score) {
    const LocalDate d = Calendar::DateOf(date);
    UDDaily result;
    result.date = date;
    // A day solved before keeps its first score, even when the new one is higher, and plays no
    // animation.
    if (Solved(d.year, d.month, d.day)) return result;
    // Counted before the score is saved, since SetTodayScore would add this very day.
    const int solvedBefore = GetCompleteCount(d.year, d.month);
    result.showCrownAnim = true;
    // Nine days solved before make this win the tenth, and nineteen make it the twentieth. The
    // last medal is for the whole month: in March, 30 solved days plus this one make 31.
    if (solvedBefore == 9) {
        result.showMedalIndex = 0;
    } else if (solvedBefore == 19) {
        result.showMedalIndex = 1;
    } else if (solvedBefore + 1 == Calendar::DaysInMonth(d.year, d.month)) {
        result.showMedalIndex = 2;
    }
    result.showMedalAnim = result.showMedalIndex >= 0;
    SetTodayScore(d.year, d.month, d.day, score);
    return result;
}

std::optional<std::vector<int>> DailyData::ParseMonth(std::string_view text) {
    constexpr std::string_view what = "daily month";
    auto value = JsonRecord::Parse(text, what);
    if (!value) return std::nullopt;
    std::vector<int> scores;
    // The exact length matters: DayIndex gives positions up to the last of DAYS_PER_RECORD, and
    // the lists are indexed without a further check. Short months use the same length.
    if (!JsonRecord::Read(*value, scores) || scores.size() != DAYS_PER_RECORD) {
        JsonRecord::Reject(what, "not a list of 31 scores");
        return std::nullopt;
    }
    return scores;
}

}  // namespace brimlow
