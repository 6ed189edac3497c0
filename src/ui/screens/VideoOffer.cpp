// SPDX-License-Identifier: MIT
#include "ui/screens/VideoOffer.h"

#include "control/AdsFacade.h"
#include "control/KlondikeManager.h"

namespace brimlow {

// Fetches the ad facade from the table controller on each call instead of keeping a pointer;
// without a controller, IsReady is false and Show answers its callback with false.
AdsFacade* VideoOffer::Ads() {
    KlondikeManager* game = KlondikeManager::Instance();
    return game != nullptr ? &game->Ads() : nullptr;
}

bool VideoOffer::IsReady() {
    AdsFacade* ads = Ads();
    return ads != nullptr && ads->IsVideoReady();
}

void VideoOffer::Show(std::function<void(bool finished)> finished) {
    if (AdsFacade* ads = Ads())
        ads->ShowRewardedVideo(std::move(finished));
    else if (finished)
        finished(false);
}

}  // namespace brimlow
