// SPDX-License-Identifier: MIT
// KlondikeManager: new game, replay, the choice of the deal and the statistics of a game given up.
#include <algorithm>
#include <string>

#include "control/AdsFacade.h"
#include "control/ControlTools.h"
#include "control/DealSource.h"
#include "control/KlondikeManager.h"
#include "control/ScreenControl.h"
#include "data/Calendar.h"
#include "data/DailyCalendar.h"
#include "data/DataGameOpts.h"
#include "data/FreeGiftManager.h"
#include "data/GameSaveHelper.h"
#include "data/PlayerManager.h"
#include "data/SettingManager.h"
#include "data/SolitaireAnalytics.h"
#include "engine/Log.h"
#include "game/EventManager.h"
#include "game/Klondike.h"
#include "game/MsgType.h"
#include "game/TRTools.h"
#include "view/ShareData.h"

namespace brimlow {

// Starts games on the table: NewGame takes a deal from dealChooser, NewGameWithOrder a card order
// from its caller, and ReplayGame repeats the order dealt last. The first two pass through
// BeginNewGame, which can refuse and otherwise closes the game being left, then set levelCode and
// end in DealNewGame. The old game must be booked before gameStart and gameState change, and
// levelCode must be set before the deal is saved and reported. ReplayGame skips BeginNewGame, so
// it books no statistics and keeps the mode, draw and levelCode.
bool KlondikeManager::CanReplaceGame() const {
    return gameState == GameState::Started || gameState == GameState::Playing;
}

// Without game options the answer is false, the same as when they ask for a winning deal.
bool KlondikeManager::ShouldRandomLevelCardIds() {
    DataGameOpts* opts = DataGameOpts::Instance();
    return opts != nullptr && !opts->IsWinningDeal();
}

// Only a table in Playing is booked as given up; one still in Started, or already complete, adds
// nothing.
void KlondikeManager::UpdateStatistics() {
    if (gameState != GameState::Playing) return;
    if (PlayerManager* player = PlayerManager::Instance())
        player->GetStatisticsData().Set(gameStart.Draw(), false, 0, 0, 0);
}

// A refusal comes before anything is touched. After true, the old game is booked and gameStart
// replaced, so the caller has to go on and deal.
bool KlondikeManager::BeginNewGame(const GameStart& start) {
    if (currentGame == nullptr || IsAutoPlay()) return false;
    StopHint();
    ResetAutoHintTimer();
    UpdateStatistics();
    if (PlayerManager* player = PlayerManager::Instance()) player->SavePlayTime();
    // Replaced only now because UpdateStatistics above reads the old game's draw mode from it.
    gameStart = start;
    // The offer belongs to the table being left.
    autoComplete = false;
    currentGame->LayoutStacks(ShareData::testLandscape);
    currentGame->SetDrawMode(start.Draw());
    return true;
}

bool KlondikeManager::NewGame(const GameStart& start) {
    if (start.mode == GameMode::Daily) {
        // The daily check runs before BeginNewGame, so a refused date leaves the current game as
        // it was. Both sides are reduced to calendar dates, so the time of day within
        // start.dateTime plays no part.
        const LocalDate today = Calendar::DateOf(ControlTools::UnixTimestamp());
        if (const auto refusal = DailyCalendar::Refusal(Calendar::DateOf(start.dateTime), today)) {
            engine::Log::Warning("NewGame refused: " + *refusal);
            return false;
        }
    }
    if (!BeginNewGame(start)) return false;
    engine::Log::Debug("NewGame:" + std::string(GameModeName(start.mode)));
    const PlayerManager* player = PlayerManager::Instance();
    // Asked only for a Random game: the answer may draw from the game options' generator.
    const bool reshuffle = start.mode == GameMode::Random && ShouldRandomLevelCardIds();
    DealChooser::Deal deal =
        dealChooser.Choose(start, player != nullptr ? player->PlayTime() : 0, reshuffle, currentGame->GetCards());
    levelCode = deal.levelCode;
    DealNewGame(std::move(deal.order));
    return true;
}

bool KlondikeManager::NewGameWithOrder(const GameStart& start, std::span<const int> ids) {
    // Checked before BeginNewGame, so a list that is not a full deck does not cost the player the
    // running game.
    if (currentGame == nullptr || !TRTools::IsFullDeck(ids, currentGame->GetNumberOfCards())) return false;
    GameStart given = start;
    // The caller's mode is overridden, so the save and the analytics record a given order as
    // Random.
    given.mode = GameMode::Random;
    if (!BeginNewGame(given)) return false;
    EventManager::PostMessageData(MsgType::Game_CanAutoComplete, false);
    engine::Log::Debug("NewGame:" + std::string(GameModeName(given.mode)));
    std::vector<Card*> order;
    for (int id : ids) order.push_back(currentGame->GetCard(id));
    levelCode = RANDOM_LEVEL_CODE;
    DealNewGame(std::move(order));
    return true;
}

void KlondikeManager::DealNewGame(std::vector<Card*> order) {
    // Stored with the dealt table below: a kill before the next pause must find this game, not
    // the one before it under the state Started.
    gameState = GameState::Started;
    screens->OnDeal();
    if (!gameStart.notShowInti) ads->ShowInterstitial();
    currentGame->NewGame(order);
    // Forgetting comes first: it drops the old table's verdict, a waiting no-more-moves decision
    // and a running rewind search. After FollowTable it would discard the watch just begun on the
    // new deal.
    ForgetTable();
    FollowTable();
    SaveDealt();
    isHint = false;
    hintTimer.SetRunning(true);
    if (SolitaireAnalytics* analytics = SolitaireAnalytics::Instance()) {
        const SettingManager* settings = SettingManager::Instance();
        analytics->LevelStart(SolitaireAnalytics::LevelStartParameters(
            gameStart.mode, gameStart.isDraw3, levelCode, settings != nullptr ? settings->Theme() : "",
            settings != nullptr ? settings->Cardback() : "",
            settings != nullptr ? settings->Cardfront() : ""));
    }
    if (FreeGiftManager* gift = FreeGiftManager::Instance()) gift->ResetGiftCountInRound();
}

void KlondikeManager::SaveDealt() {
    GameSaveHelper::SaveDealt(*currentGame, gameStart.mode, gameStart.dateTime, levelCode, gameStart.Draw());
}

void KlondikeManager::ReplayGame() {
    // Nothing was ever dealt on this table: there is no order to deal again.
    if (currentGame == nullptr || IsAutoPlay() || currentGame->GetRandomCards().empty()) return;
    StopHint();
    ResetAutoHintTimer();
    // A daily game keeps its date, which ties it to that day's deal; other modes count as started
    // now.
    if (gameStart.mode != GameMode::Daily) gameStart.dateTime = ControlTools::UnixTimestamp();
    autoComplete = false;
    EventManager::PostMessageData(MsgType::Game_CanAutoComplete, false);
    gameState = GameState::Started;
    screens->OnDeal();
    ads->ShowInterstitial();
    currentGame->ReplayGame();
    ForgetTable();
    FollowTable();
    SaveDealt();
    isHint = false;
    hintTimer.SetRunning(true);
    if (SolitaireAnalytics* analytics = SolitaireAnalytics::Instance()) analytics->LevelReplay(levelCode);
}

}  // namespace brimlow
