// SPDX-License-Identifier: MIT
#pragma once

#include "data/RewardData.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace brimlow {

// A reward offered for a rewarded video: the OK button closes the offer and, once it has
// closed, shows the video; a video watched to its end posts UI_ReceiveReward with the reward.
// Without a video to show, the OK button is greyed and does nothing.
class UIVideoOffer : public UIMyDialog {
public:
    engine::Button* closeBtn = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Object* btnDisableImage = nullptr;
    RewardData rewardData{RewardType::MagicWand, 1};

    void Bind();
    void Start() override { Bind(); }

protected:
    // Whether the offer can be taken now.
    virtual bool OfferReady() const = 0;
    // Just before the video is shown.
    virtual void BeforeVideo() {}

    // The base's sound, then the OK button's look; true when the offer can be taken.
    bool ShowOffer();
    void AfterClose() override;

private:
    bool bound = false;
    bool watchWhenClosed = false;
};

}  // namespace brimlow
