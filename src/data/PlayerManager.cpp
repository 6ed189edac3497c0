// SPDX-License-Identifier: MIT
#include "data/PlayerManager.h"

#include <algorithm>
#include <limits>

#include "sdk/core/QXPrefs.h"
#include "data/Calendar.h"
#include "data/DataClock.h"
#include "data/PrefsKey.h"
#include "data/SaturatingAdd.h"
#include "data/ThemeManager.h"
#include "engine/Log.h"
#include "game/EventManager.h"
#include "game/MsgType.h"

namespace brimlow {

using QX::QXPrefs;

// Holds the player's counters and balances in memory and writes each change to the preference
// store. Init has to run first: it reads the stored values, pulls those out of range back, loads
// the sub-records and finally the owned themes, which may be seeded from ThemeManager. The
// changing methods update the member before they store it. The daily tip check draws on the last
// login time, the play count and the daily results together.
void PlayerManager::Init() {
    playTime = QXPrefs::GetInt(PrefsKey::Player_PlayTime, 0);
    firstWin = QXPrefs::GetInt(PrefsKey::Player_FirstWin, 0) == 1;
    firstStart = QXPrefs::GetInt(PrefsKey::Player_FirstStart, 0) == 1;
    magicCount = QXPrefs::GetInt(PrefsKey::Player_Magic_Count, DEFAULT_MAGIC_COUNT);
    winProgress = QXPrefs::GetInt(PrefsKey::Player_WinProgress, 0);
    lastLoginTime = QXPrefs::GetInt(PrefsKey::Player_LoginTime, 0);
    star = QXPrefs::GetInt(PrefsKey::Player_Star, 0);
    coin = QXPrefs::GetInt(PrefsKey::Player_Coin, 0);
    // Balances edited outside the game must not start negative or beyond the cycle.
    magicCount = std::max(0, magicCount);
    star = std::max(0, star);
    coin = std::max(0, coin);
    // AddWinProgress tests for equality with WinProgressMax, so a loaded 7 would count past 5
    // without completing a cycle. The correction stays in memory until the next win stores it.
    if (winProgress < 0 || winProgress >= WinProgressMax) winProgress = 0;
    statistics.Load();
    scoreRecordList.Load();
    dailyData.Load();
    LoadUserTheme();
}

void PlayerManager::SavePlayTime() {
    playTime = SaturatingAdd(playTime, 1);
    QXPrefs::SaveInt(PrefsKey::Player_PlayTime, playTime);
}

bool PlayerManager::AddWinProgress() {
    bool completed = false;
    winProgress += 1;
    // From a progress of 4, the next win reaches 5, wraps to 0 and answers true. The wrap comes
    // before the save, so the full value 5 is not stored.
    if (winProgress == WinProgressMax) {
        winProgress = 0;
        completed = true;
    }
    QXPrefs::SaveInt(PrefsKey::Player_WinProgress, winProgress);
    return completed;
}

// `count` is a signed change, not a new total: with 3 charges, -1 leaves 2 and -5 leaves 0.
void PlayerManager::SetMagicCount(int count) {
    magicCount = SaturatingAdd(magicCount, count, 0);
    QXPrefs::SaveInt(PrefsKey::Player_Magic_Count, magicCount);
}

// The balance is updated and stored before the message is posted, so whoever handles it reads the
// new value.
void PlayerManager::SetStar(int value, bool ntf) {
    star = SaturatingAdd(star, value, 0);
    QXPrefs::SaveInt(PrefsKey::Player_Star, star);
    if (ntf) EventManager::PostMessage(MsgType::UI_PlayerStarChanged);
}

void PlayerManager::SetCoin(int value, bool ntf) {
    coin = SaturatingAdd(coin, value, 0);
    QXPrefs::SaveInt(PrefsKey::Player_Coin, coin);
    if (ntf) EventManager::PostMessage(MsgType::UI_PlayerStarChanged);
}

// A stored record that parses is taken as it is and not written back. The catalogues are consulted
// only when the text is empty or does not parse.
void PlayerManager::LoadUserTheme() {
    const std::string text = QXPrefs::GetString(PrefsKey::Player_Theme, "");
    if (!text.empty()) {
        if (auto stored = UserTheme::Parse(text)) {
            userTheme = std::move(*stored);
            return;
        }
    }
    // First start (or an unreadable record): own everything that is free from the start.
    userTheme = UserTheme{};
    // Without a ThemeManager the three lists stay empty, which the check below catches before
    // anything is stored.
    if (const ThemeManager* themes = ThemeManager::Instance()) {
        for (const ThemeData& d : themes->GetThemeDatas())
            if (d.isLock == ThemeData::Free) userTheme.AddTheme(d.id, false);
        for (const ThemeData& d : themes->GetCardbacks())
            if (d.isLock == ThemeData::Free) userTheme.AddCardback(d.id);
        for (const ThemeData& d : themes->GetCardfronts())
            if (d.isLock == ThemeData::Free) userTheme.AddCardfront(d.id);
    }
    // Without catalogues (missing resources) there is nothing to seed; storing the empty record would
    // take the free entries away for good, so the next start seeds again.
    if (userTheme.themeIds.empty() && userTheme.cardbackIds.empty() && userTheme.cardfrontIds.empty()) {
        engine::Log::Warning("owned themes: no free catalogue entries to seed from; nothing stored");
        return;
    }
    SaveUserTheme();
}

void PlayerManager::SaveUserTheme() {
    QXPrefs::SaveString(PrefsKey::Player_Theme, userTheme.ToJsonText());
}

void PlayerManager::SetUserTheme() {
    QXPrefs::SetString(PrefsKey::Player_Theme, userTheme.ToJsonText());
}

// Compares calendar days, not elapsed hours: a last login at 23:50 and a check at 00:10 are a day
// apart after only twenty minutes.
bool PlayerManager::IsNewDay() const {
    const LocalDate last = Calendar::DateOf(static_cast<std::time_t>(lastLoginTime));
    const LocalDate today = Calendar::DateOf(DataClock::Now());
    return Calendar::DaysBetween(last, today) >= 1;
}

void PlayerManager::SetLastLoginTime() {
    const std::time_t now = DataClock::Now();
    // The store keeps 32-bit integers; a clock beyond that range is not stored as garbage.
    lastLoginTime = std::clamp<std::int64_t>(now, 0, std::numeric_limits<int>::max());
    QXPrefs::SaveInt(PrefsKey::Player_LoginTime, static_cast<int>(lastLoginTime));
}

// This only asks. The last login time moves in SetLastLoginTime, so until that is called a later
// check on the same day can answer true again.
bool PlayerManager::CheckShowDailyTip() {
    // A last login time of 0 counts as a new day, so the play count is what keeps the tip from
    // someone who has not started a game.
    if (!IsNewDay() || playTime == 0) return false;
    const LocalDate today = Calendar::DateOf(DataClock::Now());
    return !dailyData.Solved(today.year, today.month, today.day);
}

}  // namespace brimlow
