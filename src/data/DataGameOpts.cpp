// SPDX-License-Identifier: MIT
#include "data/DataGameOpts.h"

#include <chrono>
#include <string>

#include "sdk/core/AdConfig.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"

namespace brimlow {

// Decides whether a random game keeps its prepared deal, from limits that start as defaults and
// are replaced once by remote options. The generator is seeded here from the steady clock.
// InitGame() has to be called again until the configuration is ready; the instance IsWinningDeal()
// then feeds the fields and one draw into the static rule.
DataGameOpts::DataGameOpts()
    : random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

void DataGameOpts::InitGame() {
    if (ready) return;
    QX::AdConfig* config = QX::AdConfig::Instance();
    // ready stays false here, so a later call tries again.
    if (config == nullptr || !config->ready) return;
    const QX::OptionMap opts = config->GetOpts(GAME_OPTS);
    winningDealRate = QX::AdConfig::GetOptAsInt(opts, "winning_deal", DefaultWinningDealRate);
    randomAfterPlay = QX::AdConfig::GetOptAsInt(opts, "random_after_play", DefaultRandomAfterPlay);
    randomDealMax = QX::AdConfig::GetOptAsInt(opts, "random_deal_max", DefaultRandomDealMax);
    rewardVideoMaxDay = QX::AdConfig::GetOptAsInt(opts, "reward_video_max", DefaultRewardVideoMaxDay);
    giftMaxReceiveDay = QX::AdConfig::GetOptAsInt(opts, "gift_get_max", DefaultGiftMaxReceiveDay);
    giftMagicWandCount = QX::AdConfig::GetOptAsInt(opts, "gift_magic_count", DefaultGiftMagicWandCount);
    engine::Log::Debug("DataGameOpts Init!");
    engine::Log::Debug("giftMagicWandCount : " + std::to_string(giftMagicWandCount));
    ready = true;
}

bool DataGameOpts::IsWinningDeal(int playTime, int afterPlay, int rate, int draw) {
    if (playTime < afterPlay) return true;
    return draw <= rate;
}

bool DataGameOpts::IsWinningDeal() {
    const PlayerManager* player = PlayerManager::Instance();
    // Without a player manager the play count is 0, as for a new player.
    const int playTime = player != nullptr ? player->PlayTime() : 0;
    // Returning before the draw leaves the generator untouched, so a seeded sequence starts with
    // the first game that needs chance. With the default of 5, counts 0 to 4 end here.
    if (playTime < randomAfterPlay) return true;
    std::uniform_int_distribution<int> percent(0, 99);
    return IsWinningDeal(playTime, randomAfterPlay, winningDealRate, percent(random));
}

}  // namespace brimlow
