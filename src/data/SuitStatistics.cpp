// SPDX-License-Identifier: MIT
#include "data/SuitStatistics.h"

#include <fmt/format.h>

#include "data/SaturatingAdd.h"

namespace brimlow {

// Tallies the games of one draw mode, derives the win rate from the tallies and moves them to and
// from JSON. Count updates the fields, and counters and the score total grow through
// SaturatingAdd. ToJson and FromJson use the same member names, so a change to one needs the
// other.
float SuitStatistics::WinRate() const {
    if (gamePlayed == 0) return 0.0f;
    return static_cast<float>(gameWin) / static_cast<float>(gamePlayed);
}

std::string SuitStatistics::WinRateText() const {
    // Without this return the division below would be 0 / 0. A player with games but no win gets
    // "0.0%" instead.
    if (gamePlayed == 0) return "0%";
    // The cast comes before the division because int division would cut 1 of 3 to 0 instead of
    // giving "33.3%".
    return fmt::format("{:.1f}%", static_cast<double>(gameWin) / gamePlayed * 100.0);
}

void SuitStatistics::Count(bool completed, int steps, int score, int time, bool afterRewind) {
    gamePlayed = SaturatingAdd(gamePlayed, 1);
    if (completed) {
        gameWin = SaturatingAdd(gameWin, 1);
        if (afterRewind) wonAfterRewind = SaturatingAdd(wonAfterRewind, 1);
        // Reads the previous game's result, so it must run before lastGameResult is overwritten
        // below. Win, win, loss, win leaves the count at 1.
        if (lastGameResult) winningStreak = SaturatingAdd(winningStreak, 1);
    }
    lastGameResult = completed;
    // A step count of 0 cannot replace a recorded best, since 0 stands for none. With a best of
    // 120, 95 steps makes it 95 and 0 steps leaves it at 120.
    if (bestSteps == 0 || (steps != 0 && steps < bestSteps)) bestSteps = steps;
    if (bestScore == 0 || bestScore < score) bestScore = score;
    if (bestTime == 0 || (time != 0 && time < bestTime)) bestTime = time;
    totalScore = SaturatingAdd(totalScore, score);
}

JsonRecord::Json SuitStatistics::ToJson() const {
    JsonRecord::Json j = JsonRecord::Json::object();
    j["difficulty"] = difficulty;
    j["gamePlayed"] = gamePlayed;
    j["gameWin"] = gameWin;
    j["winningStreak"] = winningStreak;
    j["lastGameResult"] = lastGameResult;
    j["bestSteps"] = bestSteps;
    j["bestScore"] = bestScore;
    j["bestTime"] = bestTime;
    j["totalScore"] = totalScore;
    // Written only once there is one, so the record keeps its form for everyone else.
    if (wonAfterRewind != 0) j["wonAfterRewind"] = wonAfterRewind;
    return j;
}

std::optional<SuitStatistics> SuitStatistics::FromJson(const JsonRecord::Json& value) {
    using JsonRecord::Member;
    if (!value.is_object()) return std::nullopt;
    SuitStatistics s;
    // The first member that fails ends the chain, and the half-filled local is dropped.
    if (!Member(value, "difficulty", s.difficulty) || !Member(value, "gamePlayed", s.gamePlayed) ||
        !Member(value, "gameWin", s.gameWin) || !Member(value, "winningStreak", s.winningStreak) ||
        !Member(value, "lastGameResult", s.lastGameResult) || !Member(value, "bestSteps", s.bestSteps) ||
        !Member(value, "bestScore", s.bestScore) || !Member(value, "bestTime", s.bestTime) ||
        !Member(value, "totalScore", s.totalScore))
        return std::nullopt;
    // Kept since the rewind came: records stored before it have none, which counts as 0.
    if (value.contains("wonAfterRewind") && !Member(value, "wonAfterRewind", s.wonAfterRewind)) return std::nullopt;
    return s;
}

}  // namespace brimlow
