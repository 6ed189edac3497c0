// SPDX-License-Identifier: MIT
// KlondikeManager: the win, the auto-complete and the magic wand.
#include <algorithm>
#include <string>

#include "control/KlondikeManager.h"
#include "control/MagicMove.h"
#include "data/I18NManager.h"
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

namespace {

constexpr int WIN_STARS = 1;
constexpr int WIN_COINS = 5;
constexpr int CYCLE_STARS = 5;

}  // namespace

// --- win ---

void KlondikeManager::GameWin() {
    PlayerManager* playerRecord = PlayerManager::Instance();
    if (currentGame == nullptr || playerRecord == nullptr) return;
    Klondike& game = *currentGame;
    EventManager::PostMessageData(MsgType::UI_ShowBottomState, false);
    for (int id = 0; id < game.GetNumberOfCards(); ++id)
        if (CardView* view = game.GetCardItem(id)) view->SetVisible(false);
    StopHint();
    game.HideCollectParticles();

    PlayerManager& player = *playerRecord;
    const GameScore& score = game.GetGameScore();
    const int best = player.GetStatisticsData().GetBestScore(difficulty);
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
    record.Difficulty = difficulty;
    record.Mode = gameStart.mode;
    record.Date = gameStart.dateTime;
    record.IsNewRecord = score.Score() > best;
    record.OldWinProgress = oldWinProgress;
    record.OldStar = star;
    record.AddStar = WIN_STARS;
    record.AddCoin = WIN_COINS;
    record.OldCoin = coin;
    if (done) {
        const std::optional<std::string> theme =
            ThemeManager::Instance() != nullptr ? ThemeManager::Instance()->TryWinTheme() : std::nullopt;
        if (theme) {
            record.getThemeReward = *theme;
        } else {
            record.getStarReward = CYCLE_STARS;
            player.SetStar(CYCLE_STARS, false);
        }
        record.WinProgress = PlayerManager::WinProgressMax;
    } else {
        record.WinProgress = player.WinProgress();
    }

    player.GetScoreRecordList().Set(score);
    player.GetStatisticsData().Set(difficulty, true, score.Step(), score.Score(), score.Time());
    SetGameState(GameState::GameComplete);
    EventManager::PostMessageData(MsgType::UI_ShowGameComplete, record);

    // The parameters' builder writes the "level complete time:" line.
    const auto report =
        SolitaireAnalytics::LevelCompleteParameters(score.Time(), gameStart.mode, gameStart.isDraw3, levelCode);
    if (SolitaireAnalytics* analytics = SolitaireAnalytics::Instance()) analytics->LevelComplete(report);
}

// --- auto-complete ---

void KlondikeManager::AutoComplete() {
    engine::Log::Debug("AutoComplete");
    if (!autoComplete || currentGame == nullptr) return;
    currentGame->SetAutoPlay(true);
    autoComplete = false;
    StartTask(DoAutoComplete());
}

engine::Task KlondikeManager::DoAutoComplete() {
    Klondike& game = *currentGame;
    autoCompleting = true;
    int moveCounter = 3;
    // Touches of the stock since the last card went up; a table that cannot finish (say a
    // damaged save) would otherwise deal round and round.
    int idleTouches = 0;
    const int idleLimit = 2 * game.GetNumberOfCards() + 2;
    Stack& stock = *game.GetStack(Klondike::STOCK);
    bool first = true;
    while (first || !game.WinTest()) {
        first = false;
        const std::optional<CardAndStack> m = game.AutoCompletePhaseTwo();
        if (m) {
            Card& card = *game.GetCard(m->cardId);
            Stack& destination = *game.GetStack(m->stackId);
            card.RemoveFromCurrentStack();
            destination.AddCard(card);
            const int destinationId = destination.Id;
            auto landed = [this, destinationId] {
                if (Klondike::IsFoundation(destinationId)) PlayCardCollect(destinationId);
                currentGame->TestAfterMove();
            };
            StackView* stackView = game.GetStackItem(destinationId);
            CardView* cardView = game.GetCardItem(card.Id);
            if (stackView != nullptr && cardView != nullptr)
                stackView->AddCardItemAnim(*cardView, stackView->GetSpacingDirection(),
                                           AUTO_COMPLETE_INTERVAL, landed);
            else
                landed();
            game.GetGameScore().Move(card, destination);
            game.GetGameScore().AddStep();
            idleTouches = 0;
            co_await engine::Seconds(AUTO_COMPLETE_INTERVAL);
            if (moveCounter % 3 == 0) game.PlaySound(SoundRes::cards_flip);
            ++moveCounter;
        } else if (!stock.IsEmpty() && idleTouches < idleLimit) {
            if (game.MainStackTouch() > 0) game.TestAfterMove();
            game.GetGameScore().AddStep();
            ++idleTouches;
            co_await engine::NextFrame();
        } else {
            // Nothing can go up and nothing is left to deal: this pass changed nothing.
            engine::Log::Warning("AutoComplete: the table cannot finish; handing it back to the player");
            break;
        }
    }
    // The gate stays up through the last pause: a new game, replay, undo or tap let in there
    // would land before the finishing move and lose the win.
    co_await engine::Seconds(AUTO_COMPLETE_INTERVAL);
    game.SetAutoPlay(false);
    game.MoveCardFinished();
    autoCompleting = false;
}

// --- magic wand ---

void KlondikeManager::HandleMagicUse(const engine::Message& message) {
    const bool* free = std::any_cast<bool>(&message.data);
    HandleMagicUse(free != nullptr && *free);
}

void KlondikeManager::HandleMagicUse(bool free) {
    // A won table keeps its cards home, and the wand its charge.
    if (IsAutoPlay() || currentGame == nullptr || gameState == GameState::GameComplete) return;
    if (StartMagicMove()) {
        if (SolitaireAnalytics* analytics = SolitaireAnalytics::Instance()) analytics->UseMagicWand();
        if (!free) {
            if (PlayerManager* player = PlayerManager::Instance()) player->SetMagicCount(-1);
            EventManager::PostMessage(MsgType::UI_MagicRefresh);
        }
    } else {
        const I18NManager* i18n = I18NManager::Instance();
        EventManager::PostMessageData(MsgType::UI_ShowToast, i18n != nullptr
                                                                 ? i18n->Localize("menu.magic_fail")
                                                                 : std::string("menu.magic_fail"));
    }
}

std::optional<CardAndStack> KlondikeManager::FindMagicMove() const {
    if (currentGame == nullptr) return std::nullopt;
    const Klondike& game = *currentGame;
    auto search = [&game](const std::vector<Card*>& cards) {
        std::vector<CardAndStack> found;
        for (Card* card : cards)
            for (int f = Klondike::FOUNDATION_FIRST; f <= Klondike::FOUNDATION_LAST; ++f)
                if (game.CardTest(*game.GetStack(f), *card)) {
                    found.emplace_back(card->Id, f, 0);
                    break;
                }
        return found;
    };
    std::vector<Card*> buried;
    for (int p = Klondike::TABLEAU_FIRST; p <= Klondike::TABLEAU_LAST; ++p)
        for (Card* card : game.GetStack(p)->GetCards())
            if (!card->IsUp) buried.push_back(card);
    if (buried.empty()) return std::nullopt;
    std::vector<CardAndStack> candidates = search(buried);
    if (candidates.empty()) {
        std::vector<Card*> rest;
        for (int p = Klondike::WASTE_NEWEST; p <= Klondike::STOCK; ++p)
            for (Card* card : game.GetStack(p)->GetCards()) rest.push_back(card);
        candidates = search(rest);
    }
    engine::Log::Debug("cardAndStacks : " + std::to_string(candidates.size()));
    if (candidates.empty()) return std::nullopt;
    const auto lowest =
        std::min_element(candidates.begin(), candidates.end(), [&game](const auto& a, const auto& b) {
            return game.GetCard(a.cardId)->Value < game.GetCard(b.cardId)->Value;
        });
    return *lowest;
}

bool KlondikeManager::StartMagicMove() {
    const std::optional<CardAndStack> m = FindMagicMove();
    if (!m) {
        engine::Log::Debug("magic is null!");
        return false;
    }
    Klondike& game = *currentGame;
    Card& card = *game.GetCard(m->cardId);
    engine::Log::Debug("magic ! stackId : " + std::to_string(m->stackId) + " card : " + card.ToString());
    engine::Log::Debug("orign stack : " + std::to_string(card.StackId()));
    game.SetAutoPlay(true);
    if (magicMove == nullptr) magicMove = &MagicMove::Create(tableRoot != nullptr ? *tableRoot : Obj());
    CardView* cardView = game.GetCardItem(card.Id);
    const engine::Vec2 position = cardView != nullptr ? cardView->GetPosition() : engine::Vec2{0, 0};
    const int cardId = card.Id;
    const int destinationId = m->stackId;
    const int originId = card.StackId();
    magicMove->PlayAnim(position, [this, cardId, destinationId, originId] {
        Klondike& g = *currentGame;
        Card& moving = *g.GetCard(cardId);
        if (CardView* view = g.GetCardItem(cardId))
            view->SetIsUp(true);
        else
            moving.IsUp = true;
        g.MoveToStack(moving, *g.GetStack(destinationId), Option::MAGIC, MAGIC_MOVE_TIME, [this, originId] {
            Klondike& after = *currentGame;
            if (Klondike::IsTableau(originId))
                if (StackView* origin = after.GetStackItem(originId)) origin->LayoutCards();
            after.ResetRecord();
            after.SetAutoPlay(false);
        });
        if (Klondike::IsFoundation(destinationId)) g.PlaySound(SoundRes::cardbacksite);
    });
    return true;
}

}  // namespace brimlow
