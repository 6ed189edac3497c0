// SPDX-License-Identifier: MIT
#pragma once

#include "sdk/selfpromo/SelfAdPresenter.h"

namespace QX {

// Shows campaigns of the self-promotion adapter in the promotion dialog ("QXAdsWindow") on the
// ad canvas, made there when there is none. The dialog goes when it closes; the next show
// makes a new one.
class SelfAdDialogPresenter : public SelfAdPresenter {
public:
    bool Present(engine::Object& canvas, const SelfAdCampaign& campaign, std::string_view tracking,
                 AdBannerPosition bannerPosition, std::function<void()> closed) override;
};

}  // namespace QX
