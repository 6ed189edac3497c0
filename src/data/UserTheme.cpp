// SPDX-License-Identifier: MIT
#include "data/UserTheme.h"

#include <algorithm>

#include "data/Calendar.h"
#include "data/DataClock.h"
#include "engine/Log.h"
#include "game/EventManager.h"
#include "game/MsgType.h"

namespace brimlow {

namespace {

// Keeps the lists of owned themes and card designs, the marks on new themes and the time of the
// last theme won, and converts them to and from JSON text. Lookups are linear searches, and the
// add methods use them to keep ids unique while preserving the order of acquisition. Changes stay
// in memory until the caller saves. Theme marks also post a message so that listeners can refresh.
bool Contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void AddOnce(std::vector<std::string>& ids, const std::string& id) {
    if (!Contains(ids, id)) ids.push_back(id);
}

}  // namespace

void UserTheme::AddTheme(const std::string& id, bool isNew) {
    // An owned theme is left alone entirely, so adding it again with isNew does not bring its mark
    // back.
    if (ContainTheme(id)) return;
    themeIds.push_back(id);
    if (isNew) {
        newThemeIds.push_back(id);
        EventManager::PostMessage(MsgType::UI_NewThemeChanged);
    }
    engine::Log::Debug("AddTheme:" + id);
}

void UserTheme::AddCardback(const std::string& id) {
    AddOnce(cardbackIds, id);
}
void UserTheme::AddCardfront(const std::string& id) {
    AddOnce(cardfrontIds, id);
}
bool UserTheme::ContainTheme(std::string_view id) const {
    return Contains(themeIds, id);
}
bool UserTheme::ContainCardback(std::string_view id) const {
    return Contains(cardbackIds, id);
}
bool UserTheme::ContainCardfront(std::string_view id) const {
    return Contains(cardfrontIds, id);
}
bool UserTheme::IsNewTheme(std::string_view id) const {
    return Contains(newThemeIds, id);
}

bool UserTheme::RemoveNewTheme(std::string_view id) {
    auto it = std::find(newThemeIds.begin(), newThemeIds.end(), id);
    // Worked out before the erase, which invalidates the iterator.
    const bool removed = it != newThemeIds.end();
    if (removed) newThemeIds.erase(it);
    EventManager::PostMessage(MsgType::UI_NewThemeChanged);
    return removed;
}

bool UserTheme::CanGetTheme() const {
    if (lastWinGetDate == 0) return true;
    const LocalDate today = Calendar::DateOf(DataClock::Now());
    const LocalDate last = Calendar::DateOf(static_cast<std::time_t>(lastWinGetDate));
    // Compares calendar days, not elapsed hours: after a win at 23:50 the next theme can be won at
    // 00:10.
    return Calendar::DaysBetween(last, today) >= 1;
}

void UserTheme::UpdateGetThemeDate() {
    lastWinGetDate = static_cast<std::int64_t>(DataClock::Now());
}

std::string UserTheme::ToJsonText() const {
    JsonRecord::Json j = JsonRecord::Json::object();
    j["themeIds"] = themeIds;
    j["newThemeIds"] = newThemeIds;
    j["cardfrontIds"] = cardfrontIds;
    j["cardbackIds"] = cardbackIds;
    j["lastWinGetDate"] = lastWinGetDate;
    return JsonRecord::Dump(j);
}

std::optional<UserTheme> UserTheme::Parse(std::string_view text) {
    constexpr std::string_view what = "owned themes";
    auto value = JsonRecord::Parse(text, what);
    if (!value) return std::nullopt;
    using JsonRecord::Member;
    UserTheme record;
    // The object test comes first, as the member reads rely on it. Each of the five members is
    // required, and one failure discards the whole record, so the caller gets a full record or
    // none.
    if (!value->is_object() || !Member(*value, "themeIds", record.themeIds) ||
        !Member(*value, "newThemeIds", record.newThemeIds) ||
        !Member(*value, "cardfrontIds", record.cardfrontIds) ||
        !Member(*value, "cardbackIds", record.cardbackIds) ||
        !Member(*value, "lastWinGetDate", record.lastWinGetDate)) {
        JsonRecord::Reject(what, "wrong shape");
        return std::nullopt;
    }
    return record;
}

}  // namespace brimlow
