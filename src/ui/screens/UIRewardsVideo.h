// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "ui/screens/UIVideoOffer.h"

namespace engine {
class Text;
}

namespace brimlow {

// Offers a magic wand for a rewarded video. Without a video to show, a line says so in place
// of the reward.
class UIRewardsVideo : public UIVideoOffer {
public:
    static constexpr std::string_view TEMPLATE = "UIRewardsVideo";

    engine::Object* rewardIconGo = nullptr;
    engine::Text* countText = nullptr;
    engine::Object* videoNotReadyText = nullptr;

    // A video is ready and the free gift, when one is offered, does not need the only one.
    bool IsVideoReady() const;

protected:
    bool OfferReady() const override { return IsVideoReady(); }
    void BeforeShow() override;
};

}  // namespace brimlow
