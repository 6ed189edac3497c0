// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "data/RewardData.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace brimlow {

// The free gift's offer: watching a rewarded video opens the gift (it is claimed first, so the
// offer closes whatever the video does) and a watched one posts UI_ReceiveReward.
class UIOpenGift : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIOpenGift";

    engine::Button* closeBtn = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Object* btnDisableImage = nullptr;
    RewardData rewardData{RewardType::Gift, 1};

    void Bind();
    void Start() override { Bind(); }

protected:
    void BeforeShow() override;
    void AfterClose() override;

private:
    bool bound = false;
    bool openWhenClosed = false;
};

}  // namespace brimlow
