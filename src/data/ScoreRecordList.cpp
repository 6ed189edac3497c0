// SPDX-License-Identifier: MIT
#include "data/ScoreRecordList.h"

#include <algorithm>

#include "sdk/core/QXPrefs.h"
#include "data/Calendar.h"
#include "data/DataClock.h"
#include "data/PrefsKey.h"
#include "game/GameScore.h"

namespace brimlow {

// Keeps win records in memory and mirrors today's share of them into the preferences as JSON. Load
// replaces the list from the store, Set appends and saves, and both Save and the best score go
// through GetTodayScores, which filters by TodayKey and sorts. Save overwrites the stored text
// from memory alone, so Load has to come before the first Set or wins stored earlier today are
// lost.
void ScoreRecordList::Load() {
    scoreList.clear();
    const std::string text = QX::QXPrefs::GetString(PrefsKey::Player_TodayScore, "");
    if (text.empty()) return;
    if (auto records = Parse(text)) scoreList = std::move(*records);
}

void ScoreRecordList::Set(const GameScore& gs) {
    Set(gs.Score(), gs.Time(), gs.Step());
}

void ScoreRecordList::Set(int score, int time, int step) {
    scoreList.push_back({score, time, step, TodayKey()});
    Save();
}

std::string ScoreRecordList::TodayKey() {
    return Calendar::FormatYearMonthDay(Calendar::DateOf(DataClock::Now()));
}

std::vector<ScoreRecord> ScoreRecordList::GetTodayScores() const {
    const std::string today = TodayKey();
    std::vector<ScoreRecord> todays;
    std::copy_if(scoreList.begin(), scoreList.end(), std::back_inserter(todays),
                 [&](const ScoreRecord& r) { return r.DateStr == today; });
    // The sort is stable, so equal scores keep their list order: 500, 700, 500 becomes 700, the
    // earlier 500, the later 500.
    std::stable_sort(todays.begin(), todays.end(),
                     [](const ScoreRecord& a, const ScoreRecord& b) { return a.Score > b.Score; });
    return todays;
}

int ScoreRecordList::GetTodayBestScore() const {
    const auto todays = GetTodayScores();
    return todays.empty() ? 0 : todays.front().Score;
}

void ScoreRecordList::Save() const {
    const auto todays = GetTodayScores();
    if (todays.empty()) return;
    QX::QXPrefs::SetString(PrefsKey::Player_TodayScore, ToJsonText(todays));
}

std::string ScoreRecordList::ToJsonText(const std::vector<ScoreRecord>& records) {
    JsonRecord::Json j = JsonRecord::Json::array();
    for (const ScoreRecord& r : records) j.push_back(r.ToJson());
    return JsonRecord::Dump(j);
}

std::optional<std::vector<ScoreRecord>> ScoreRecordList::Parse(std::string_view text) {
    return JsonRecord::ParseRecords<ScoreRecord>(text, "today's scores");
}

}  // namespace brimlow
