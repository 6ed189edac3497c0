// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "ui/screens/UIVideoOffer.h"

namespace brimlow {

// The free gift's offer: taking it claims the gift before the video is shown, so the offer
// closes whatever the video does.
class UIOpenGift : public UIVideoOffer {
public:
    static constexpr std::string_view TEMPLATE = "UIOpenGift";

    UIOpenGift() { rewardData = RewardData(RewardType::Gift, 1); }

protected:
    bool OfferReady() const override;
    void BeforeShow() override { ShowOffer(); }
    void BeforeVideo() override;
};

}  // namespace brimlow
