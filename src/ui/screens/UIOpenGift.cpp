// SPDX-License-Identifier: MIT
#include "ui/screens/UIOpenGift.h"

#include "data/FreeGiftManager.h"
#include "ui/screens/VideoOffer.h"

namespace brimlow {

// Ties the gift offer to the video's readiness and starts the gift just before the video is shown.
bool UIOpenGift::OfferReady() const {
    return VideoOffer::IsReady();
}

void UIOpenGift::BeforeVideo() {
    if (FreeGiftManager* gift = FreeGiftManager::Instance()) gift->StartGiftVideo();
}

}  // namespace brimlow
