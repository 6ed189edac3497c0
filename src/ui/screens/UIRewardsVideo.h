// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "data/RewardData.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace brimlow {

// Offers a reward (a magic wand) for watching a rewarded video. Without a video to show, the
// button is greyed and a line says so. A watched video posts UI_ReceiveReward with the reward.
class UIRewardsVideo : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIRewardsVideo";

    engine::Button* closeBtn = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Object* btnDisableImage = nullptr;
    engine::Object* rewardIconGo = nullptr;
    engine::Text* countText = nullptr;
    engine::Object* videoNotReadyText = nullptr;
    RewardData rewardData{RewardType::MagicWand, 1};

    // A video is ready and the free gift, when one is offered, does not need the only one.
    bool IsVideoReady() const;

    void Bind();
    void Start() override { Bind(); }

protected:
    void BeforeShow() override;
    void AfterClose() override;

private:
    bool bound = false;
    bool watchWhenClosed = false;
};

}  // namespace brimlow
