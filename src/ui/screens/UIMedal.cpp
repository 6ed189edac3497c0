// SPDX-License-Identifier: MIT
#include "ui/screens/UIMedal.h"

#include "engine/Animator.h"
#include "engine/Object.h"

namespace brimlow {

// Switches a medal's picture and plays its winning animation; the two are independent, so playing
// the animation does not show the picture.
void UIMedal::ShowMedal(bool show) {
    if (medalIcon != nullptr) medalIcon->SetActive(show);
}

void UIMedal::PlayGetMedalAnim() {
    if (getMedalAnim == nullptr) return;
    getMedalAnim->SetEnabled(true);
    getMedalAnim->Play(ANIM_GET);
    getMedalAnim->Rewind();
}

bool UIMedal::IsShown() const {
    return medalIcon != nullptr && medalIcon->IsActiveSelf();
}

bool UIMedal::IsPlaying() const {
    // Another state playing on the same animator does not count.
    return getMedalAnim != nullptr && getMedalAnim->IsPlaying() && getMedalAnim->CurrentState() == ANIM_GET;
}

}  // namespace brimlow
