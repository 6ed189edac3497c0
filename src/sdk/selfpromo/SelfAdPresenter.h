// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string_view>

#include "sdk/ads/AdBase.h"

namespace engine {
class Object;
}

namespace QX {

struct SelfAdCampaign;

// How the self-promotion adapter puts a campaign on screen. The SDK's dialogs implement it
// with the promotion dialog; the adapter's maker hands one in.
class SelfAdPresenter {
public:
    virtual ~SelfAdPresenter() = default;
    // Opens the promotion of `campaign` on `canvas`, its picture box kept clear of a banner at
    // `bannerPosition`; `closed` runs once when it closes. False when nothing could be opened.
    virtual bool Present(engine::Object& canvas, const SelfAdCampaign& campaign, std::string_view tracking,
                         AdBannerPosition bannerPosition, std::function<void()> closed) = 0;
};

}  // namespace QX
