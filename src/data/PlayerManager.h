// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "sdk/core/Singleton.h"
#include "data/DailyData.h"
#include "data/ScoreRecordList.h"
#include "data/StatisticsData.h"
#include "data/UserTheme.h"

namespace brimlow {

// The player record: games started, stars, coins, magic-wand charges, win progress, the day the daily
// tip was last offered, and the sub-records it owns (statistics, today's scores, daily results, owned
// themes). Every change is flushed at once. Stars, coins and charges change by signed amounts and never
// drop below zero.
class PlayerManager : public QX::Singleton<PlayerManager> {
public:
    static constexpr int WinProgressMax = 5;
    static constexpr int DEFAULT_MAGIC_COUNT = 3;

    // Loads the record and its sub-records; seeds the owned themes on the first start (ThemeManager
    // must be initialised first).
    void Init();

    // Games started on this device, not a duration.
    int PlayTime() const { return playTime; }
    bool FirstWin() const { return firstWin; }
    bool FirstStart() const { return firstStart; }
    int MagicCount() const { return magicCount; }
    int WinProgress() const { return winProgress; }
    int Star() const { return star; }
    int Coin() const { return coin; }
    std::int64_t LastLoginTime() const { return lastLoginTime; }

    void SavePlayTime();
    bool IsFirstPlay() const { return playTime == 0; }
    // One more win; true (and back to 0) when it completes a cycle of WinProgressMax wins.
    bool AddWinProgress();
    void SetMagicCount(int count);
    bool CanUseMagic() const { return magicCount > 0; }
    // Adds `value`; with `ntf` announces UI_PlayerStarChanged (coins share that message).
    void SetStar(int value, bool ntf);
    void SetCoin(int value, bool ntf);

    void LoadUserTheme();
    void SaveUserTheme();
    // Writes the owned record without a flush, for a caller that flushes once after more writes.
    void SetUserTheme();
    UserTheme& GetUserTheme() { return userTheme; }
    const UserTheme& GetUserTheme() const { return userTheme; }

    // The last daily-tip offer lies on an earlier local calendar day (a stored 0 always does).
    bool IsNewDay() const;
    void SetLastLoginTime();
    // A new day, a returning player and today's challenge unsolved.
    bool CheckShowDailyTip();

    StatisticsData& GetStatisticsData() { return statistics; }
    const StatisticsData& GetStatisticsData() const { return statistics; }
    ScoreRecordList& GetScoreRecordList() { return scoreRecordList; }
    DailyData& GetDaily() { return dailyData; }
    int GetSuitStatisticsBestScore(DrawMode draw) const { return statistics.GetBestScore(draw); }
    int GetSuitStatisticsWin(DrawMode draw) const { return statistics.GetWin(draw); }
    int GetTodayBestScore() const { return scoreRecordList.GetTodayBestScore(); }

private:
    int playTime = 0;
    bool firstWin = false;
    bool firstStart = false;
    int magicCount = DEFAULT_MAGIC_COUNT;
    int winProgress = 0;
    int star = 0;
    int coin = 0;
    UserTheme userTheme;
    std::int64_t lastLoginTime = 0;
    StatisticsData statistics;
    ScoreRecordList scoreRecordList;
    DailyData dailyData;
};

}  // namespace brimlow
