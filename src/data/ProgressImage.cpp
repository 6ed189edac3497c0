// SPDX-License-Identifier: MIT
#include "data/ProgressImage.h"

#include <fmt/format.h>

#include <limits>
#include <utility>
#include <vector>

#include "data/DailyData.h"
#include "data/FreeGiftManager.h"
#include "data/PrefsKey.h"
#include "data/RunningManager.h"
#include "data/SaturatingAdd.h"
#include "data/StatisticsData.h"
#include "data/UserTheme.h"
#include "engine/Log.h"
#include "sdk/core/QXPrefs.h"

namespace brimlow {
namespace {

using QX::QXPrefs;

// The value under `key` with its type: the store answers a default for a key of the other type, so a
// key whose integer reading ignores the default holds an integer.
std::optional<ProgressValue> Stored(std::string_view key) {
    // Needed first: an absent key would answer both defaults below, 0 and 1, and pass for an empty
    // text.
    if (!QXPrefs::HasKey(key)) return std::nullopt;
    const int number = QXPrefs::GetInt(key, 0);
    // A stored 7 answers 7 both times, and a stored 0 or 1 also answers itself twice. A text
    // answers 0 and then 1, so the readings differ and it is fetched as a string.
    if (number == QXPrefs::GetInt(key, 1)) return number;
    return QXPrefs::GetString(key, "");
}

// The inverse of Stored: none deletes the key, so writing back what Stored returned restores
// absence as well as values.
void Put(std::string_view key, const std::optional<ProgressValue>& value) {
    if (!value) {
        QXPrefs::DeleteKey(key);
    } else if (const int* number = std::get_if<int>(&*value)) {
        QXPrefs::SetInt(key, *number);
    } else {
        QXPrefs::SetString(key, std::get<std::string>(*value));
    }
}

// The stored value as the game reads it; none where it reads the key as absent.
std::optional<ProgressValue> AsRead(const ProgressKey& key, std::string_view name, ProgressValue value) {
    // A value of the wrong type is dropped without a log line; the warning below is for texts and
    // records of the right type that fail their check.
    const bool integer = key.kind == ProgressKey::Kind::Int || key.kind == ProgressKey::Kind::Flag;
    if (integer != std::holds_alternative<int>(value)) return std::nullopt;
    std::string why;
    if (ProgressKeys::Accepts(key, value, why)) return value;
    // Zero is inside the range of every integer and flag key in the table, so the result passes
    // Accepts too.
    if (integer) return 0;
    engine::Log::Warning(fmt::format("progress: stored {} left out: {}", name, why));
    return std::nullopt;
}

}  // namespace

// Both loops drop what AsRead refuses, so everything in the image satisfies ProgressKeys::Accepts,
// as the constructor requires. The month keys share one description, so their own name is passed
// along for the log.
ProgressImage ProgressImage::FromStore() {
    Values values;
    for (const ProgressKey& key : ProgressKeys::All())
        if (auto raw = Stored(key.key))
            if (auto value = AsRead(key, key.key, std::move(*raw)))
                values.emplace(key.key, std::move(*value));
    for (const std::string& month : StoredMonths())
        if (auto raw = Stored(month))
            if (auto value = AsRead(ProgressKeys::Month(), month, std::move(*raw)))
                values.emplace(month, std::move(*value));
    return ProgressImage(std::move(values));
}

ProgressImage ProgressImage::Current() {
    ProgressImage image = FromStore();
    // Without a running manager the stored gift values stand as FromStore read them.
    if (const FreeGiftManager* gift = RunningManager<FreeGiftManager>()) {
        const std::pair<const char*, std::int64_t> held[] = {
            {FreeGiftManager::Prefs_FreeGift_Show, gift->IsOfferOpen() ? 1 : 0},
            {FreeGiftManager::Prefs_FreeGfit_Priority, gift->ShowPriority()},
            {FreeGiftManager::Prefs_FreeGift_ShowTime, gift->ShowTime()},
            {FreeGiftManager::Prefs_FreeGift_ShowInRound, gift->GiftCountInRound()},
            {FreeGiftManager::Prefs_FreeGift_MaxReceive, gift->GiftReceiveInDay()},
        };
        for (const auto& [name, number] : held) {
            // Tested in 64 bits before narrowing, so a number too large for int becomes 0 instead
            // of wrapping. AsRead gets an int for an integer or flag key here and so always
            // returns a value, which makes the dereference valid.
            const bool fits = number >= 0 && number <= std::numeric_limits<int>::max();
            image.values[name] = *AsRead(*Describe(name), name, fits ? static_cast<int>(number) : 0);
        }
    }
    return image;
}

std::vector<std::string> ProgressImage::StoredMonths() {
    std::vector<std::string> months;
    for (int year = ProgressKeys::FIRST_YEAR; year <= ProgressKeys::LAST_YEAR; ++year)
        for (int month = 1; month <= 12; ++month) {
            // The key is built by the game's own formatter, so the lookup matches its spelling.
            // The scan makes 8030 * 12 = 96360 lookups, so call it sparingly.
            std::string key = DailyData::DailyMonthKey(year, month);
            if (QXPrefs::HasKey(key)) months.push_back(std::move(key));
        }
    return months;
}

// Works on the union of three sets: the fixed keys, the months in the store, and the months only
// this image has. The second set is what lets an import delete months that the file lacks.
bool ProgressImage::ReplaceStore() const {
    std::vector<std::string> keys;
    for (const ProgressKey& key : ProgressKeys::All()) keys.emplace_back(key.key);
    for (std::string& month : StoredMonths()) keys.push_back(std::move(month));
    // The HasKey test keeps out months already added from the store, so no key is listed twice.
    for (const auto& [key, value] : values)
        if (ProgressKeys::IsMonthKey(key) && !QXPrefs::HasKey(key)) keys.push_back(key);

    // Old values are taken for all keys before the first write; before[i] belongs to keys[i], and
    // the rollback depends on that pairing.
    std::vector<std::optional<ProgressValue>> before;
    before.reserve(keys.size());
    for (const std::string& key : keys) before.push_back(Stored(key));
    for (const std::string& key : keys) {
        const auto it = values.find(key);
        Put(key, it == values.end() ? std::nullopt : std::optional<ProgressValue>(it->second));
    }
    if (QXPrefs::Save()) return true;
    // Undoes the changes key by key; a key that was absent before is deleted again. No second
    // flush is tried.
    for (size_t i = 0; i < keys.size(); ++i) Put(keys[i], before[i]);
    return false;
}

// Null for a name that is neither in the fixed table nor a well-formed month key.
const ProgressKey* ProgressImage::Describe(std::string_view key) {
    for (const ProgressKey& k : ProgressKeys::All())
        if (k.key == key) return &k;
    return ProgressKeys::IsMonthKey(key) ? &ProgressKeys::Month() : nullptr;
}

std::optional<int> ProgressImage::Int(std::string_view key) const {
    const auto it = values.find(key);
    const int* number = it == values.end() ? nullptr : std::get_if<int>(&it->second);
    return number ? std::optional<int>(*number) : std::nullopt;
}

// The view points into this image's map, so it must not outlive the image.
std::string_view ProgressImage::Text(std::string_view key) const {
    const auto it = values.find(key);
    const std::string* text = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return text ? std::string_view(*text) : std::string_view();
}

ProgressSummary ProgressImage::Summary() const {
    ProgressSummary summary;
    summary.stars = Int(PrefsKey::Player_Star).value_or(0);
    summary.coins = Int(PrefsKey::Player_Coin).value_or(0);
    if (const std::string_view text = Text(PrefsKey::Player_Statistics); !text.empty())
        if (const auto map = StatisticsData::Parse(text))
            for (const auto& [difficulty, entry] : *map)
                summary.gamesWon = SaturatingAdd(summary.gamesWon, entry.gameWin);
    if (const std::string_view text = Text(PrefsKey::Player_Theme); !text.empty())
        if (const auto owned = UserTheme::Parse(text))
            summary.themesOwned = static_cast<int>(owned->themeIds.size());
    return summary;
}

}  // namespace brimlow
