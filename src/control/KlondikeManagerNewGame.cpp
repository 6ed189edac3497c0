// SPDX-License-Identifier: MIT
// KlondikeManager: new game, replay, the choice of the deal and the statistics of a game given up.
#include <algorithm>
#include <string>

#include "control/AdsFacade.h"
#include "control/ControlTools.h"
#include "control/DealSource.h"
#include "control/KlondikeManager.h"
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

bool KlondikeManager::CanReplaceGame() const {
    return gameState == GameState::Started || gameState == GameState::Playing;
}

bool KlondikeManager::ShouldRandomLevelCardIds() {
    DataGameOpts* opts = DataGameOpts::Instance();
    return opts != nullptr && !opts->IsWinningDeal();
}

std::vector<Card*> KlondikeManager::GetCardsByLevel(const PreparedDeal& level,
                                                    std::span<Card* const> randomCards) {
    std::vector<Card*> order(randomCards.size(), nullptr);
    for (size_t i = 0; i < order.size() && i < level.cardIds.size(); ++i) {
        const int id = level.cardIds[i];
        if (id >= 0 && static_cast<size_t>(id) < randomCards.size())
            order[i] = randomCards[static_cast<size_t>(id)];
    }
    return order;
}

void KlondikeManager::UpdateStatistics() {
    if (gameState != GameState::Playing) return;
    if (PlayerManager* player = PlayerManager::Instance())
        player->GetStatisticsData().Set(difficulty, false, 0, 0, 0);
}

void KlondikeManager::Shuffle(std::span<Card*> order) {
    if (shuffleRandom != nullptr)
        ControlTools::Randomize(order, false, *shuffleRandom);
    else
        ControlTools::Randomize(order, false);
}

bool KlondikeManager::BeginNewGame(const GameStart& start) {
    if (currentGame == nullptr || IsAutoPlay()) return false;
    StopHint();
    ResetAutoHintTimer();
    UpdateStatistics();
    if (PlayerManager* player = PlayerManager::Instance()) player->SavePlayTime();
    difficulty = start.isDraw3 ? Klondike::DIFFICULTY_3 : Klondike::DIFFICULTY_1;
    gameStart = start;
    // The offer belongs to the table being left.
    autoComplete = false;
    currentGame->LayoutStacks(ShareData::testLandscape);
    currentGame->SetDraw3(start.isDraw3);
    return true;
}

void KlondikeManager::NewGame(const GameStart& start) {
    if (!BeginNewGame(start)) return;
    std::vector<Card*> order;
    for (int id = 0; id < currentGame->GetNumberOfCards(); ++id) order.push_back(currentGame->GetCard(id));
    engine::Log::Debug("NewGame:" + std::string(GameModeName(start.mode)));

    std::optional<PreparedDeal> level;
    bool reshuffle = false;
    if (start.mode == GameMode::Daily) {
        level = deals->Daily(difficulty, start.dateTime);
    } else {
        const PlayerManager* player = PlayerManager::Instance();
        level = deals->Next(difficulty, player != nullptr ? player->PlayTime() : 0);
        reshuffle = start.mode == GameMode::Random && ShouldRandomLevelCardIds();
    }
    if (level && !TRTools::IsFullDeck(level->cardIds, static_cast<int>(order.size()))) {
        engine::Log::Warning("NewGame: prepared deal " + std::to_string(level->id) +
                             " does not list every card once; dealing a shuffle");
        level.reset();
    }
    if (level) {
        levelCode = level->id;
        order = GetCardsByLevel(*level, order);
        if (reshuffle) {
            levelCode = RANDOM_LEVEL_CODE;
            Shuffle(order);
        }
    } else {
        // A shuffle is no prepared deal, whatever the last game was.
        levelCode = RANDOM_LEVEL_CODE;
        Shuffle(order);
    }
    DealNewGame(std::move(order));
}

bool KlondikeManager::NewGameWithOrder(const GameStart& start, std::span<const int> ids) {
    if (currentGame == nullptr || !TRTools::IsFullDeck(ids, currentGame->GetNumberOfCards())) return false;
    GameStart given = start;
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
    if (!gameStart.notShowInti) ads->ShowInterstitial();
    currentGame->NewGame(order);
    SaveDealt();
    isHint = false;
    startTimer = true;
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
    GameSaveHelper::SaveDealt(*currentGame, gameStart.mode, gameStart.dateTime, levelCode, difficulty);
}

void KlondikeManager::ReplayGame() {
    // Nothing was ever dealt on this table: there is no order to deal again.
    if (currentGame == nullptr || IsAutoPlay() || currentGame->GetRandomCards().empty()) return;
    StopHint();
    ResetAutoHintTimer();
    if (gameStart.mode != GameMode::Daily) gameStart.dateTime = ControlTools::UnixTimestamp();
    autoComplete = false;
    EventManager::PostMessageData(MsgType::Game_CanAutoComplete, false);
    gameState = GameState::Started;
    ads->ShowInterstitial();
    currentGame->ReplayGame();
    SaveDealt();
    isHint = false;
    startTimer = true;
    if (SolitaireAnalytics* analytics = SolitaireAnalytics::Instance()) analytics->LevelReplay(levelCode);
}

}  // namespace brimlow
