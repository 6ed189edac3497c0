// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace brimlow {

class AdsFacade;

// The rewarded videos the screens offer, through the table controller's ad facade: none when
// there is no table controller.
struct VideoOffer {
    static AdsFacade* Ads();
    static bool IsReady();
    // Shows a video; `finished` hears whether it was watched to its reward (false at once
    // without a facade).
    static void Show(std::function<void(bool finished)> finished);
};

}  // namespace brimlow
