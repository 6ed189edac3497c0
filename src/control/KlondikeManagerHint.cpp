// SPDX-License-Identifier: MIT
// KlondikeManager: showing hints and the no-more-moves check after a move.
#include <string>

#include "control/HintCards.h"
#include "control/KlondikeManager.h"
#include "control/NoMoreMoveStyle.h"
#include "data/SettingManager.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "game/EventManager.h"
#include "game/Klondike.h"
#include "game/MsgType.h"

namespace brimlow {

void KlondikeManager::StopHint() {
    engine::Log::Debug(std::string("StopHint:") + (isHint ? "True" : "False"));
    if (currentHint == nullptr) return;
    currentHint->Hide();
    currentHint = nullptr;
}

HintCards& KlondikeManager::CreateHint() {
    StopHint();
    HintCards& hint = HintCards::Create(tableRoot != nullptr ? *tableRoot : Obj(), {0, 0});
    currentHint = &hint;
    // Stopping a stock hint above ends it at once, which clears the flag this new hint stands for.
    isHint = true;
    return hint;
}

void KlondikeManager::HintCardMove(const std::vector<CardView*>& cardViews, StackView& destination) {
    HintCards& hint = CreateHint();
    hint.MoveCards(cardViews, destination, [this, shown = &hint] {
        isHint = false;
        if (currentHint == shown) currentHint = nullptr;
    });
}

void KlondikeManager::HintMainStack(StackView& stock) {
    HintCards& hint = CreateHint();
    hint.MainStack(stock, [this, shown = &hint] {
        isHint = false;
        if (currentHint == shown) currentHint = nullptr;
    });
}

void KlondikeManager::Hint() {
    if (isHint) {
        engine::Log::Debug("hint isHint return!");
        return;
    }
    if (IsAutoPlay() || currentGame == nullptr) {
        engine::Log::Debug("hint IsAutoPlay return!");
        return;
    }
    // A won table has nothing to hint, and no more moves to report either.
    if (gameState == GameState::GameComplete) return;
    isHint = true;
    const std::optional<CardAndStack> h = HintMove();
    if (!h) {
        engine::Log::Debug("hint action is null !");
        isHint = false;
        EventManager::PostMessageData(MsgType::Game_NoMoreMove, NoMoreMoveStyle::NoMoreMove);
        return;
    }
    engine::Log::Debug("hint action:" + h->ToString());
    StackView* destination = currentGame->GetStackItem(h->stackId);
    if (h->stackId == Klondike::STOCK) {
        if (destination != nullptr)
            HintMainStack(*destination);
        else
            isHint = false;
        return;
    }
    Card* card = currentGame->GetCard(h->cardId);
    std::vector<CardView*> cardViews;
    if (card != nullptr && card->GetStack() != nullptr) {
        const auto& pile = card->GetStack()->GetCards();
        for (int i = card->GetIndexOnStack(); i < static_cast<int>(pile.size()); ++i)
            if (CardView* view = currentGame->GetCardItem(pile[static_cast<size_t>(i)]->Id))
                cardViews.push_back(view);
    }
    // A table without views has nothing to show; the hint ends at once.
    if (destination == nullptr || cardViews.empty()) {
        isHint = false;
        return;
    }
    HintCardMove(cardViews, *destination);
    engine::Log::Debug(std::to_string(h->cardId) + " : " + std::to_string(h->stackId));
}

namespace {

bool OnLine(const CardAndStack& hint, const solver::Step& step) {
    if (step.kind == solver::Step::Kind::TurnStock) return hint.cardId < 0;
    const bool home = Klondike::IsFoundation(hint.stackId) && Klondike::IsFoundation(step.to);
    return hint.cardId == step.card && (hint.stackId == step.to || home);
}

CardAndStack StepHint(const solver::Step& step) {
    if (step.kind == solver::Step::Kind::TurnStock) return CardAndStack(-1, Klondike::STOCK, KlondikeManager::SOLVER_HINT);
    return CardAndStack(step.card, step.to, KlondikeManager::SOLVER_HINT);
}

}  // namespace

std::optional<CardAndStack> KlondikeManager::HintMove() {
    if (currentGame == nullptr) return std::nullopt;
    const std::optional<CardAndStack> rules = currentGame->HintTest();
    const std::optional<solver::Step> step = winnable.NextStep();
    // Lost or undecided: the rules' hint alone.
    if (!step) return rules;
    // While the table can be won, the hint keeps to a winning line: the rules' move may lead in
    // circles through the stock or into a loss.
    if (rules && OnLine(*rules, *step)) return rules;
    return StepHint(*step);
}

void KlondikeManager::CheckNoMoreMove() {
    if (IsAutoPlay() || gameState != GameState::Playing || currentGame == nullptr) return;
    const Stack* stock = currentGame->GetStack(Klondike::STOCK);
    if (stock == nullptr || stock->IsEmpty()) {
        if (!currentGame->HintTest()) DecideNoMoreMove();
        return;
    }
    ArmAutoHint();
}

void KlondikeManager::DecideNoMoreMove() {
    if (winnable.Verdict() == Winnability::Winnable) {
        // A winning line goes on where the rules' hint sees nothing: hint it, do not give up.
        ArmAutoHint();
        return;
    }
    if (winnable.Verdict() == Winnability::Unknown && winnable.IsSearching()) {
        // Decided when the search ends (PollWinnable): no dialog over a table that can be won.
        noMoreMoveWaiting = true;
        return;
    }
    engine::Log::Debug("Game_NoMoreMove");
    EventManager::PostMessageData(MsgType::Game_NoMoreMove, NoMoreMoveStyle::NoMoreMove);
}

void KlondikeManager::ArmAutoHint() {
    const SettingManager* settings = SettingManager::Instance();
    if (settings != nullptr && settings->Hint()) hintTimer.ArmHint();
}

}  // namespace brimlow
