// SPDX-License-Identifier: MIT
// KlondikeManager: the win, the start of the auto-complete and the magic wand's charge.
#include <algorithm>
#include <string>

#include "control/KlondikeManager.h"
#include "control/WinRewards.h"
#include "data/PlayerManager.h"
#include "data/SolitaireAnalytics.h"
#include "data/ThemeManager.h"
#include "data/UDGameScore.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "game/EventManager.h"
#include "game/Klondike.h"
#include "game/MsgType.h"
#include "game/SoundRes.h"

namespace brimlow {

// --- win ---

void KlondikeManager::GameWin() {
    // Both are checked before the table changes: without a player record the cards stay visible
    // and the state stays as it is.
    PlayerManager* playerRecord = PlayerManager::Instance();
    if (currentGame == nullptr || playerRecord == nullptr) return;
    Klondike& game = *currentGame;
    EventManager::PostMessageData(MsgType::UI_ShowBottomState, false);
    // Card ids run from 0 to GetNumberOfCards() - 1; an id without a view is skipped.
    for (int id = 0; id < game.GetNumberOfCards(); ++id)
        if (CardView* view = game.GetCardItem(id)) view->SetVisible(false);
    StopHint();
    game.HideCollectParticles();

    const GameScore& score = game.GetGameScore();
    const UDGameScore record = WinRewards::Book(*playerRecord, ThemeManager::Instance(), score, gameStart);
    // Set before the message goes out, so its handlers find the game complete. From here Hint,
    // Rewind and HandleMagicUse turn requests away.
    SetGameState(GameState::GameComplete);
    EventManager::PostMessageData(MsgType::UI_ShowGameComplete, record);

    // The parameters' builder writes the "level complete time:" line.
    const auto report =
        SolitaireAnalytics::LevelCompleteParameters(score.Time(), gameStart.mode, gameStart.isDraw3, levelCode);
    // Only the sending depends on the analytics instance; the report above is built either way, so
    // its log line is written even without one.
    if (SolitaireAnalytics* analytics = SolitaireAnalytics::Instance()) analytics->LevelComplete(report);
}

// --- auto-complete ---

void KlondikeManager::AutoComplete() {
    engine::Log::Debug("AutoComplete");
    // The offer is good for one use: it is cleared before the run starts, so a second call returns
    // here until autoComplete is set again.
    if (!autoComplete || currentGame == nullptr) return;
    autoComplete = false;
    autoPlay->AutoComplete();
}

// --- magic wand ---

void KlondikeManager::HandleMagicUse(const engine::Message& message) {
    // The pointer form of any_cast gives null on another type instead of throwing, so a message
    // without a bool counts as a paid use.
    const bool* free = std::any_cast<bool>(&message.data);
    HandleMagicUse(free != nullptr && *free);
}

void KlondikeManager::HandleMagicUse(bool free) {
    // A won table keeps its cards home, and the wand its charge.
    if (IsAutoPlay() || currentGame == nullptr || gameState == GameState::GameComplete) return;
    // The charge is taken only after a move has started, so a failed attempt costs nothing. A free
    // use skips both the count and its refresh message.
    if (autoPlay->StartMagicMove()) {
        if (SolitaireAnalytics* analytics = SolitaireAnalytics::Instance()) analytics->UseMagicWand();
        if (!free) {
            if (PlayerManager* player = PlayerManager::Instance()) player->SetMagicCount(-1);
            EventManager::PostMessage(MsgType::UI_MagicRefresh);
        }
    } else {
        Toast("menu.magic_fail");
    }
}

std::optional<CardAndStack> KlondikeManager::FindMagicMove() const {
    return autoPlay != nullptr ? autoPlay->FindMagicMove() : std::nullopt;
}

}  // namespace brimlow
