// SPDX-License-Identifier: MIT
#include "data/GameSaveData.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>

#include "sdk/core/QXPrefs.h"
#include "data/Calendar.h"
#include "data/JsonRecord.h"
#include "data/PrefsKey.h"
#include "engine/Log.h"
#include "game/GameLog.h"

namespace brimlow {

using QX::QXPrefs;

namespace {

// Moves the game in progress between memory and the preference store. Stage() sets the keys, and
// Save() and Write() differ only in how they then hand them to the disk; Load() reads them back
// and lets IsValid() decide whether the result can be played. The three card lists stand or fall
// together: if one is empty or damaged, the game is not valid. ParseList() reports failure for
// text that does not parse or does not have the expected shape, and its callers then clear the
// list.
template <class T>
bool ParseList(const std::string& text, const char* key, T& out) {
    auto value = JsonRecord::Parse(text, key);
    if (!value) return false;
    if (!JsonRecord::Read(*value, out)) {
        JsonRecord::Reject(key, "not a list of numbers");
        return false;
    }
    return true;
}

}  // namespace

// A won game is not valid, so it is neither stored by Stage() nor offered again after Load().
bool GameSaveData::IsValid() const {
    if (isWin) return false;
    if (randomCards.empty()) return false;
    return !cardState.empty() && !stacks.empty();
}

void GameSaveData::Save() const {
    // When the main part was not set there is no flush, even if Stage() has just set the undo
    // history.
    if (Stage()) QXPrefs::Save();
}

void GameSaveData::Write() const {
    if (Stage()) QXPrefs::Write();
}

bool GameSaveData::Stage() const {
    bool mainWritten = false;
    if (IsValid()) {
        const std::string stacksText = JsonRecord::Dump(JsonRecord::Json(stacks));
        const std::string cardStateText = JsonRecord::Dump(JsonRecord::Json(cardState));
        const std::string randomCardsText = JsonRecord::Dump(JsonRecord::Json(randomCards));
        // All three texts are checked before the first key is set, so a list that gave no text
        // cannot leave the store with lists from two different tables.
        if (!stacksText.empty() && !cardStateText.empty() && !randomCardsText.empty()) {
            const std::string dateText = Calendar::FormatMonthDayYear(date);
            QXPrefs::SetString(PrefsKey::GameSave_Stacks, stacksText);
            QXPrefs::SetString(PrefsKey::GameSave_CardState, cardStateText);
            QXPrefs::SetString(PrefsKey::GameSave_RandomCards, randomCardsText);
            // IsValid() has already ruled out a win, so this stores 0 and clears a 1 left from
            // before.
            QXPrefs::SetInt(PrefsKey::GameSave_Win, isWin ? 1 : 0);
            QXPrefs::SetInt(PrefsKey::GameSave_Score, score);
            QXPrefs::SetInt(PrefsKey::GameSave_Step, step);
            QXPrefs::SetString(PrefsKey::GameSave_Time, time);
            QXPrefs::SetString(PrefsKey::GameSave_Date, dateText);
            QXPrefs::SetInt(PrefsKey::GameSave_Mode, static_cast<int>(gameMode));
            QXPrefs::SetInt(PrefsKey::GameSave_LevelCode, levelCode);
            QXPrefs::SetInt(PrefsKey::GameSave_Difficult, difficult);
            // Written after every move: the line is only built when debug lines are kept.
            GameLog::DebugLazy([&] {
                return fmt::format("save game: stacks {} cards {} random {} win {} score {} step {} time {} date {} "
                                   "mode {} level {} "
                                   "difficult {}",
                                   stacksText, cardStateText, randomCardsText, isWin, score, step, time, dateText,
                                   static_cast<int>(gameMode), levelCode, difficult);
            });
            mainWritten = true;
        }
    }
    // Independent of the main part: the history is set even for a game that is not valid. An
    // absent history leaves the stored one as it is, while an empty one replaces it.
    if (records) {
        JsonRecord::Json list = JsonRecord::Json::array();
        for (const RecordSaveData& record : *records) list.push_back(record.ToJson());
        QXPrefs::SetString(PrefsKey::GameSave_Records, JsonRecord::Dump(list));
    }
    return mainWritten;
}

// If one of the three list texts is missing, no field is touched and IsValid() judges what the
// object already held; a fresh object has empty lists and gives false.
bool GameSaveData::Load() {
    const std::string stacksText = QXPrefs::GetString(PrefsKey::GameSave_Stacks, "");
    const std::string cardStateText = QXPrefs::GetString(PrefsKey::GameSave_CardState, "");
    const std::string randomCardsText = QXPrefs::GetString(PrefsKey::GameSave_RandomCards, "");
    const std::string recordsText = QXPrefs::GetString(PrefsKey::GameSave_Records, "");
    if (!stacksText.empty() && !cardStateText.empty() && !randomCardsText.empty()) {
        // A list that does not parse is left empty, which makes the record invalid.
        if (!ParseList(stacksText, PrefsKey::GameSave_Stacks, stacks)) stacks.clear();
        if (!ParseList(cardStateText, PrefsKey::GameSave_CardState, cardState)) cardState.clear();
        if (!ParseList(randomCardsText, PrefsKey::GameSave_RandomCards, randomCards)) randomCards.clear();
        // Drops any history the object held before, so that without a stored text it stays absent
        // rather than belonging to another game.
        records.reset();
        if (!recordsText.empty())
            records = JsonRecord::ParseRecords<RecordSaveData>(recordsText, "undo history");
        // Only 1 counts as won; other numbers read as not won.
        isWin = QXPrefs::GetInt(PrefsKey::GameSave_Win, 0) == 1;
        score = QXPrefs::GetInt(PrefsKey::GameSave_Score, 0);
        step = QXPrefs::GetInt(PrefsKey::GameSave_Step, 0);
        time = QXPrefs::GetString(PrefsKey::GameSave_Time, "0");
        levelCode = QXPrefs::GetInt(PrefsKey::GameSave_LevelCode, 0);
        // An absent key reads as draw one here, whereas GameSaveHelper::StoredDrawMode() asks with
        // 0 to tell absence apart.
        difficult = QXPrefs::GetInt(PrefsKey::GameSave_Difficult, 1);
        const std::string dateText = QXPrefs::GetString(PrefsKey::GameSave_Date, "");
        if (!dateText.empty()) {
            // A bad date does not spoil the game: date keeps its earlier value, 0 in a fresh
            // object, and the rest still loads.
            if (auto parsed = Calendar::ParseMonthDayYear(dateText)) {
                date = Calendar::Midnight(*parsed);
            } else {
                engine::Log::Warning("stored game date ignored: " + dateText);
            }
        }
        gameMode = GameModeFromInt(QXPrefs::GetInt(PrefsKey::GameSave_Mode, 0));
        engine::Log::Debug(fmt::format(
            "load game: win {} score {} step {} time {} level {} difficult {} date {} mode {}", isWin, score,
            step, time, levelCode, difficult, dateText, static_cast<int>(gameMode)));
    }
    // The other fields are filled even when this is false, so callers must look at the result
    // before using them.
    return IsValid();
}

int GameSaveData::TimeIntValue() const {
    int value = 0;
    auto [end, error] = std::from_chars(time.data(), time.data() + time.size(), value);
    // The end test rejects trailing characters, where from_chars would stop early and still
    // succeed: "75" gives 75, "75s" gives 0. Empty text and numbers too large for int come back as
    // errors, and "-5" parses but is refused as negative.
    if (error != std::errc() || end != time.data() + time.size() || value < 0) return 0;
    return value;
}

// Mode, date, level code and draw count are not passed on; whoever restores the table takes them
// from this object.
GameLoadData GameSaveData::ToLoadData() const {
    GameLoadData data;
    data.isWin = isWin;
    data.score = score;
    data.step = step;
    // Going through the number replaces damaged text by "0", so the table receives a plain
    // decimal.
    data.time = std::to_string(TimeIntValue());
    data.randomCards = randomCards;
    data.cardState = cardState;
    data.stacks = stacks;
    data.records = records;
    return data;
}

}  // namespace brimlow
