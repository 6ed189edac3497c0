// SPDX-License-Identifier: MIT
// KlondikeManager: whether the table can still be won (asked of the solver after every change),
// and the rewind to the latest position from which it can.
#include <algorithm>
#include <chrono>
#include <string>

#include "control/KlondikeManager.h"
#include "data/GameSaveHelper.h"
#include "engine/Log.h"
#include "game/EventManager.h"
#include "game/GameScore.h"
#include "game/Klondike.h"
#include "game/MsgType.h"
#include "game/SoundRes.h"

namespace brimlow {

namespace {
// A rewind of more undos than fit in this time at the undo's own pace slides them quicker, down
// to the fastest slide.
constexpr float REWIND_SECONDS = 8 * Game::UNDO_MOVE_TIME;
constexpr float REWIND_FASTEST_SLIDE = 0.08f;
}  // namespace

void KlondikeManager::FollowTable() {
    // The rewind's own undos pass through positions already known; the last one is followed.
    if (currentGame == nullptr || rewindPhase == RewindPhase::Undoing) return;
    winnable.Follow(*currentGame);
    ShowWinnability();
}

void KlondikeManager::ForgetTable() {
    winnable.Forget();
    noMoreMoveWaiting = false;
    if (rewindPhase == RewindPhase::Searching) rewindPhase = RewindPhase::Idle;
    ShowWinnability();
}

void KlondikeManager::ShowWinnability() {
    const Winnability now = gameState == GameState::GameComplete ? Winnability::Unknown : winnable.Verdict();
    if (now == shownWinnability) return;
    shownWinnability = now;
    EventManager::PostMessageData(MsgType::UI_Winnable, now);
}

void KlondikeManager::PollWinnable() {
    if (currentGame == nullptr) return;
    // The driver's waits may have taken the answer in already: the shown verdict catches up.
    winnable.Poll(*currentGame);
    ShowWinnability();
    if (noMoreMoveWaiting && !winnable.IsSearching()) {
        noMoreMoveWaiting = false;
        if (gameState == GameState::Playing && !IsAutoPlay()) DecideNoMoreMove();
    }
    if (rewindPhase == RewindPhase::Searching) {
        if (const auto answer = winnable.TakeRewind(*currentGame))
            OnRewindAnswer(*answer);
        else if (!winnable.IsRewindSearching())
            rewindPhase = RewindPhase::Idle;  // a move overtook it
    }
}

Winnability KlondikeManager::AwaitWinnability(std::chrono::milliseconds timeout) {
    if (currentGame == nullptr) return Winnability::Unknown;
    FollowTable();
    winnable.WaitVerdict(*currentGame, timeout);
    PollWinnable();
    return winnable.Verdict();
}

void KlondikeManager::AwaitRewind(std::chrono::milliseconds timeout) {
    if (currentGame == nullptr) return;
    winnable.WaitRewind(*currentGame, timeout);
    PollWinnable();
}

void KlondikeManager::Rewind() {
    if (currentGame == nullptr || IsRewinding() || IsPlayingByItself()) return;
    if (gameState != GameState::Playing && gameState != GameState::Started) return;
    StopHint();
    ResetAutoHintTimer();
    if (!winnable.StartRewind(*currentGame)) {
        Toast("rewind.nothing");
        return;
    }
    rewindPhase = RewindPhase::Searching;
    // The answer may be known already (every position searched on the way here).
    if (const auto answer = winnable.TakeRewind(*currentGame)) OnRewindAnswer(*answer);
}

void KlondikeManager::OnRewindAnswer(const WinnableWatch::Rewind& answer) {
    rewindPhase = RewindPhase::Idle;
    using Outcome = WinnableWatch::Rewind::Outcome;
    switch (answer.outcome) {
        case Outcome::Found:
            engine::Log::Debug("Rewind: " + std::to_string(answer.actions) + " actions back");
            if (answer.actions == 0) {
                FollowTable();
                return;
            }
            rewindPhase = RewindPhase::Undoing;
            currentGame->SetAutoPlay(true);
            StartTask(DoRewind(answer.actions));
            return;
        case Outcome::NeverWinnable:
            Toast("rewind.never");
            break;
        case Outcome::Undecided:
            Toast("rewind.undecided");
            break;
    }
    FollowTable();
}

bool KlondikeManager::UndoOnce(bool sound, float slide) {
    // The undo starts its slides at once, so the time is only this undo's.
    currentGame->SetUndoMoveTime(slide);
    const bool undone = currentGame->Undo();
    currentGame->SetUndoMoveTime(Game::UNDO_MOVE_TIME);
    if (!undone) return false;
    currentGame->GetGameScore().Undo();
    if (sound) currentGame->PlaySound(SoundRes::undo);
    return true;
}

engine::Task KlondikeManager::DoRewind(int actions) {
    Klondike& game = *currentGame;
    GameSaveHelper::SetRewound();
    // A few undos slide as the player's do; a long rewind slides quicker, so that it is over in
    // about the time of eight.
    const float slide = std::clamp(REWIND_SECONDS / static_cast<float>(actions), REWIND_FASTEST_SLIDE,
                                   Game::UNDO_MOVE_TIME);
    for (int i = 0; i < actions; ++i) {
        // Each undo waits for the cards of the one before to land, as a player's undo does.
        while (game.IsCardMoving()) co_await engine::NextFrame();
        // The gate keeps the player's hands off the table between the undos, and would also
        // refuse the undo itself.
        game.SetAutoPlay(false);
        const bool undone = UndoOnce(i == 0, slide);
        game.SetAutoPlay(true);
        if (!undone) break;
    }
    while (game.IsCardMoving()) co_await engine::NextFrame();
    game.SetAutoPlay(false);
    rewindPhase = RewindPhase::Idle;
    FollowTable();
    KeepTable();
}

}  // namespace brimlow
