// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "sdk/ads/AdBase.h"

namespace QX {

// A self-promotion campaign; defined with the campaign store (sdk/selfpromo).
struct SelfAdCampaign;

// Base of the self-promotion adapter: it shows a chosen campaign and answers the campaign
// lookups the scheduler passes on to the game (recommendations, the quit dialog) from its
// campaign store. The campaigns live for the run; callers may rotate a campaign's icons.
class AdSelfBase : public AdBase {
public:
    using AdBase::ShowInterstitial;
    virtual void ShowInterstitial(const SelfAdCampaign& /*adUnit*/, std::string_view /*tracking*/) {}

    // A campaign of that id loaded for the orientation; null when there is none.
    virtual SelfAdCampaign* TryGetAdCampaign(std::string_view /*id*/, bool /*portrait*/) {
        return nullptr;
    }
    // The campaign shown as an interstitial for the orientation; null when there is none.
    virtual SelfAdCampaign* GetInterstitialCampaign(bool /*portrait*/) { return nullptr; }
};

}  // namespace QX
