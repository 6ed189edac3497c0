// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace brimlow {

// A stored value as the preference store holds it.
using ProgressValue = std::variant<int, std::string>;

// One stored key that a progress file carries, and the values it may hold.
struct ProgressKey {
    enum class Kind {
        Int,     // an integer in low..high
        Flag,    // a boolean, stored as 1 or 0
        Text,    // a short line of text: a setting's id or language
        Record,  // a JSON record, accepted only when the data layer reads it
    };
    using RecordCheck = bool (*)(std::string_view text, std::string& why);

    std::string_view section;
    std::string_view key;
    Kind kind = Kind::Int;
    int low = 0;
    int high = std::numeric_limits<int>::max();
    RecordCheck check = nullptr;
};

// What a progress file carries: the keys below and one daily record per month ("2024_7"). Not carried:
// the game in progress (GameSave_*) and what belongs to this install rather than to the player: the
// analytics counters and flags (Player_PlayRound, Player_ShowAd, First_Game_*) and the daily guide
// (ShowDailyGuide).
namespace ProgressKeys {

inline constexpr std::string_view DAILY_SECTION = "daily";
// The store cannot list its keys, so month records are looked for over these years.
inline constexpr int FIRST_YEAR = 1970;
inline constexpr int LAST_YEAR = 9999;
inline constexpr std::size_t MAX_TEXT_BYTES = 64;

// Every fixed key, section by section in file order.
std::span<const ProgressKey> All();
// The sections in file order.
std::span<const std::string_view> Sections();
const ProgressKey* Find(std::string_view section, std::string_view key);
// The description shared by all month records.
const ProgressKey& Month();
// A month key exactly as the game writes it, of a year in FIRST_YEAR..LAST_YEAR.
bool IsMonthKey(std::string_view key);

// True when the game reads `value` as it is: the right type, in range, a record its reader takes.
bool Accepts(const ProgressKey& key, const ProgressValue& value, std::string& why);

}  // namespace ProgressKeys
}  // namespace brimlow
