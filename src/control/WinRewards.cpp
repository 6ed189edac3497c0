// SPDX-License-Identifier: MIT
#include "control/WinRewards.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/GameSaveHelper.h"
#include "data/PlayerManager.h"
#include "data/ThemeManager.h"
#include "game/GameScore.h"

namespace brimlow {

// Books a won game on the player's data and fills in the record for the result screen. Old values
// are read between the changes, so the order of the statements decides what the record reports.
// The score list and the statistics are written last, after the bests to compare with have been
// read.
UDGameScore WinRewards::Book(PlayerManager& player, ThemeManager* themes, const GameScore& score,
                             const GameStart& start) {
    const DrawMode draw = start.Draw();
    const int best = player.GetStatisticsData().GetBestScore(draw);
    const int today = player.GetTodayBestScore();
    player.SetStar(WIN_STARS, false);
    player.SetCoin(WIN_COINS, false);
    const int oldWinProgress = player.WinProgress();
    const int star = player.Star();
    const bool done = player.AddWinProgress();
    const int coin = player.Coin();

    UDGameScore record;
    record.Score = score.Score();
    record.Step = score.Step();
    record.Time = score.TimeString();
    record.Record = std::max(best, score.Score());
    record.TodayBest = std::max(today, score.Score());
    record.Difficulty = DrawCount(draw);
    record.Mode = start.mode;
    record.Date = start.dateTime;
    // Strictly greater: with a best of 500, a score of 500 leaves Record at 500 and is no new
    // record.
    record.IsNewRecord = score.Score() > best;
    record.OldWinProgress = oldWinProgress;
    record.OldStar = star;
    record.AddStar = WIN_STARS;
    record.AddCoin = WIN_COINS;
    record.OldCoin = coin;
    if (done) {
        // Without a theme manager this goes the same way as a manager that has no theme to give:
        // stars.
        const std::optional<std::string> theme = themes != nullptr ? themes->TryWinTheme() : std::nullopt;
        if (theme) {
            record.getThemeReward = *theme;
        } else {
            record.getStarReward = CYCLE_STARS;
            player.SetStar(CYCLE_STARS, false);
        }
        // A completed cycle is reported as full instead of as the progress the player holds
        // afterwards.
        record.WinProgress = PlayerManager::WinProgressMax;
    } else {
        record.WinProgress = player.WinProgress();
    }

    player.GetScoreRecordList().Set(score);
    player.GetStatisticsData().Set(draw, true, score.Step(), score.Score(), score.Time(), GameSaveHelper::Rewound());
    return record;
}

}  // namespace brimlow
