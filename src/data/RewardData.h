// SPDX-License-Identifier: MIT
#pragma once

namespace brimlow {

enum class RewardType { Gift = 0, MagicWand = 1 };

// A reward handed from a reward screen to the screen controller with UI_ReceiveReward. The
// receiver adds `count` magic-wand charges whatever the type.
struct RewardData {
    RewardType type = RewardType::Gift;
    int count = 0;

    explicit RewardData(RewardType rewardType) : type(rewardType) {}
    RewardData(RewardType rewardType, int rewardCount) : type(rewardType), count(rewardCount) {}
};

}  // namespace brimlow
