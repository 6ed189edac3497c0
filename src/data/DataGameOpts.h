// SPDX-License-Identifier: MIT
#pragma once

#include <random>

#include "sdk/core/Singleton.h"

namespace brimlow {

// The game options the remote configuration may change (option group "game_opts"). The fields
// hold the defaults until the configuration is ready.
class DataGameOpts : public QX::Singleton<DataGameOpts> {
public:
    static constexpr const char* GAME_OPTS = "game_opts";
    static constexpr int DefaultWinningDealRate = 80;
    static constexpr int DefaultRandomAfterPlay = 5;
    static constexpr int DefaultRandomDealMax = 3;
    static constexpr int DefaultGiftMaxReceiveDay = 3;
    static constexpr int DefaultRewardVideoMaxDay = 99;
    static constexpr int DefaultGiftMagicWandCount = 1;

    DataGameOpts();

    // Once the ad configuration is ready: reads the options; later calls do nothing.
    void InitGame();
    // Whether a Random game keeps its prepared deal: always for a player's first games, then
    // by the configured rate.
    bool IsWinningDeal();
    // The rule itself: `draw` is uniform in 0..99.
    static bool IsWinningDeal(int playTime, int randomAfterPlay, int winningDealRate, int draw);
    // Tests pin the draws.
    void Seed(unsigned seed) { random.seed(seed); }

    int winningDealRate = DefaultWinningDealRate;
    int randomAfterPlay = DefaultRandomAfterPlay;
    int randomDealMax = DefaultRandomDealMax;
    int rewardVideoMaxDay = DefaultRewardVideoMaxDay;
    int giftMaxReceiveDay = DefaultGiftMaxReceiveDay;
    int giftMagicWandCount = DefaultGiftMagicWandCount;
    bool ready = false;

private:
    std::mt19937 random;
};

}  // namespace brimlow
