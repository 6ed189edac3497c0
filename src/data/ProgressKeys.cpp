// SPDX-License-Identifier: MIT
#include "data/ProgressKeys.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "data/Calendar.h"
#include "data/DailyData.h"
#include "data/FreeGiftManager.h"
#include "data/PlayerManager.h"
#include "data/PrefsKey.h"
#include "data/ScoreRecordList.h"
#include "data/StatisticsData.h"
#include "data/UserTheme.h"

namespace brimlow {
namespace {

using Kind = ProgressKey::Kind;

// Stores the reason and returns false, so a check can report and leave in one statement.
bool Fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

// The limit is in bytes, so accented or non-Latin text fits fewer characters. An empty text
// passes; callers that need content test for it themselves.
bool IsShortLine(std::string_view text) {
    return text.size() <= ProgressKeys::MAX_TEXT_BYTES && std::none_of(text.begin(), text.end(), [](char c) {
               // Where char is signed, bytes of 0x80 and above would be negative and look like
               // control characters; the cast lets UTF-8 text through.
               const auto u = static_cast<unsigned char>(c);
               return u < 0x20 || u == 0x7f;
           });
}

// Takes the whole text or nothing: empty text, spaces, a plus sign, trailing characters and
// numbers beyond int all give none. A minus and leading zeros do pass, so "07" gives 7, and
// callers that care compare the spelling afterwards.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

// "yyyy-M-d" exactly as the game writes it, of a real date.
bool IsScoreDate(std::string_view text) {
    // Splits at the first two dashes. A third one ends up in the day part, where Number refuses
    // it.
    const auto first = text.find('-');
    const auto second = first == std::string_view::npos ? first : text.find('-', first + 1);
    if (second == std::string_view::npos) return false;
    const auto year = Number(text.substr(0, first));
    const auto month = Number(text.substr(first + 1, second - first - 1));
    const auto day = Number(text.substr(second + 1));
    if (!year || !month || !day) return false;
    const LocalDate date{*year, *month, *day};
    // Writing the date out again settles the spelling: "2024-07-05" parses to the same day as
    // "2024-7-5", but only the second equals the formatted text. The validity test comes first and
    // refuses days such as 2023-2-30.
    return Calendar::IsValid(date) && Calendar::FormatYearMonthDay(date) == text;
}

// Parsing proves the structure; the loop then refuses negative counts in either draw mode. Zero is
// allowed, as for a player who has not played yet.
bool CheckStatistics(std::string_view text, std::string& why) {
    const auto map = StatisticsData::Parse(text);
    if (!map) return Fail(why, "not the statistics of draw one and draw three");
    for (const auto& [difficulty, s] : *map)
        for (int count :
             {s.gamePlayed, s.gameWin, s.winningStreak, s.bestSteps, s.bestScore, s.bestTime, s.totalScore})
            if (count < 0) return Fail(why, fmt::format("draw {} holds a negative count", difficulty));
    return true;
}

// Stops at the first bad entry, so why describes just one problem. An empty list that parses is
// accepted.
bool CheckTodayScores(std::string_view text, std::string& why) {
    const auto records = ScoreRecordList::Parse(text);
    if (!records) return Fail(why, "not a list of scores");
    for (const ScoreRecord& r : *records) {
        if (r.Score < 0 || r.Time < 0 || r.Step < 0) return Fail(why, "a score holds a negative number");
        if (!IsScoreDate(r.DateStr)) return Fail(why, "a score has no date of the form yyyy-M-d");
    }
    return true;
}

// Applies one id rule to all four lists. Emptiness is tested separately because IsShortLine
// accepts an empty text, and a control character in an id is refused with the same message as
// excess length.
bool CheckOwnedThemes(std::string_view text, std::string& why) {
    const auto owned = UserTheme::Parse(text);
    if (!owned) return Fail(why, "not a record of owned themes");
    if (owned->lastWinGetDate < 0) return Fail(why, "lastWinGetDate is negative");
    for (const auto* ids : {&owned->themeIds, &owned->newThemeIds, &owned->cardfrontIds, &owned->cardbackIds})
        for (const std::string& id : *ids)
            if (id.empty() || !IsShortLine(id))
                return Fail(
                    why, fmt::format("an id is empty or longer than {} bytes", ProgressKeys::MAX_TEXT_BYTES));
    return true;
}

// The parser settles the number of days; only the sign of each score is left to test here.
bool CheckMonth(std::string_view text, std::string& why) {
    const auto scores = DailyData::ParseMonth(text);
    if (!scores) return Fail(why, "not a list of 31 day scores");
    if (std::any_of(scores->begin(), scores->end(), [](int s) { return s < 0; }))
        return Fail(why, "a day score is negative");
    return true;
}

// This order is the order of sections in the file, and the key table below is grouped the same
// way. A new section needs its name here as well as its keys there.
constexpr std::array<std::string_view, 6> SECTIONS = {"player", "settings", "statistics",
                                                      "daily",  "themes",   "freeGift"};

// Out-of-range integers are read by the game as 0 (balances never below it, the win progress outside its
// cycle, booleans other than 1); the ranges below say what it keeps as it is.
const std::array<ProgressKey, 28> KEYS = {{
    {"player", PrefsKey::Player_PlayTime},
    {"player", PrefsKey::Player_FirstWin, Kind::Flag},
    {"player", PrefsKey::Player_FirstStart, Kind::Flag},
    {"player", PrefsKey::Player_Magic_Count},
    {"player", PrefsKey::Player_WinProgress, Kind::Int, 0, PlayerManager::WinProgressMax - 1},
    {"player", PrefsKey::Player_Star},
    {"player", PrefsKey::Player_Coin},
    {"player", PrefsKey::Player_LoginTime},
    {"settings", PrefsKey::Setting_Hint, Kind::Flag},
    {"settings", PrefsKey::Setting_Sound, Kind::Flag},
    {"settings", PrefsKey::Setting_Draw3, Kind::Flag},
    {"settings", PrefsKey::Setting_LeftHand, Kind::Flag},
    {"settings", PrefsKey::Setting_Language, Kind::Text},
    {"settings", PrefsKey::Setting_Theme, Kind::Text},
    {"settings", PrefsKey::Setting_Ntf, Kind::Flag},
    {"settings", PrefsKey::Setting_MagicWand, Kind::Flag},
    {"settings", PrefsKey::Setting_Winnable, Kind::Flag},
    {"settings", PrefsKey::Setting_Cardback, Kind::Text},
    {"settings", PrefsKey::Setting_Cardfront, Kind::Text},
    {"statistics", PrefsKey::Player_Statistics, Kind::Record, 0, 0, CheckStatistics},
    {"statistics", PrefsKey::Player_TodayScore, Kind::Record, 0, 0, CheckTodayScores},
    {"daily", PrefsKey::Player_Daily_TotoalCrown},
    {"themes", PrefsKey::Player_Theme, Kind::Record, 0, 0, CheckOwnedThemes},
    {"freeGift", FreeGiftManager::Prefs_FreeGift_Show, Kind::Flag},
    {"freeGift", FreeGiftManager::Prefs_FreeGfit_Priority},
    {"freeGift", FreeGiftManager::Prefs_FreeGift_ShowTime},
    {"freeGift", FreeGiftManager::Prefs_FreeGift_ShowInRound},
    {"freeGift", FreeGiftManager::Prefs_FreeGift_MaxReceive},
}};

// The key is empty because the real one differs by month. This entry is kept out of KEYS, so All()
// and Find() do not return it, and callers recognise month keys with IsMonthKey and then use
// Month().
const ProgressKey MONTH = {ProgressKeys::DAILY_SECTION, "", Kind::Record, 0, 0, CheckMonth};

}  // namespace

namespace ProgressKeys {

// The span views a static table, so it and the pointers from Find stay valid while the program
// runs.
std::span<const ProgressKey> All() {
    return KEYS;
}

std::span<const std::string_view> Sections() {
    return SECTIONS;
}

// Section and key must both match, so a known key placed under another section gives null. So does
// a month key such as "2024_7", even under "daily".
const ProgressKey* Find(std::string_view section, std::string_view key) {
    const auto it = std::find_if(KEYS.begin(), KEYS.end(),
                                 [&](const ProgressKey& k) { return k.section == section && k.key == key; });
    return it == KEYS.end() ? nullptr : &*it;
}

const ProgressKey& Month() {
    return MONTH;
}

// "2024_7" splits into 2024 and 7 and is written back identically, so it passes. "2024_07" gives
// the same numbers but a different spelling and fails, which keeps one month from having two keys.
// "2024_7_1" fails because "7_1" is not a number.
bool IsMonthKey(std::string_view key) {
    const auto split = key.find('_');
    if (split == std::string_view::npos) return false;
    const auto year = Number(key.substr(0, split));
    const auto month = Number(key.substr(split + 1));
    // The ranges are tested before the key is rebuilt, so DailyMonthKey gets only months 1 to 12
    // of the years the store scan covers. A key outside them would never be found by that scan.
    return year && month && *year >= FIRST_YEAR && *year <= LAST_YEAR && *month >= 1 && *month <= 12 &&
           DailyData::DailyMonthKey(*year, *month) == key;
}

// A value holds one of the two types, so exactly one of these pointers is set; the kind decides
// which one is required. On success why is left as it was.
bool Accepts(const ProgressKey& key, const ProgressValue& value, std::string& why) {
    const int* number = std::get_if<int>(&value);
    const std::string* text = std::get_if<std::string>(&value);
    switch (key.kind) {
        case Kind::Flag:
            if (number == nullptr) return Fail(why, "must be 0 or 1");
            if (*number != 0 && *number != 1) return Fail(why, fmt::format("{} is not 0 or 1", *number));
            return true;
        case Kind::Int:
            if (number == nullptr) return Fail(why, "must be an integer");
            // Both ends are included: the win progress runs from 0 to WinProgressMax - 1, so
            // WinProgressMax itself is refused.
            if (*number < key.low || *number > key.high)
                return Fail(why, fmt::format("{} is out of range {}..{}", *number, key.low, key.high));
            return true;
        case Kind::Text:
            if (text == nullptr) return Fail(why, "must be text");
            if (!IsShortLine(*text))
                return Fail(why, fmt::format("must be one line of at most {} bytes", MAX_TEXT_BYTES));
            return true;
        case Kind::Record:
            if (text == nullptr) return Fail(why, "must be a record");
            // Every Record description must supply a check, since it is called without a null
            // test; the record entries in KEYS and MONTH all do.
            return key.check(*text, why);
    }
    // Reached only by a kind outside the enumeration; the switch has no default, so compilers can
    // warn when a new kind is not handled.
    return Fail(why, "unknown kind");
}

}  // namespace ProgressKeys
}  // namespace brimlow
