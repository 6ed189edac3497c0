// SPDX-License-Identifier: MIT
#include "ui/framework/UIMyDialog.h"

#include "data/SoundManager.h"
#include "game/SoundRes.h"

namespace brimlow {

// Plays one sound before a dialog shows and another after it has closed, skipping either when
// there is no sound manager instance.
void UIMyDialog::BeforeShow() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(SoundRes::main_menu_slide_in);
}

void UIMyDialog::AfterClose() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(SoundRes::main_menu_slide_out);
}

}  // namespace brimlow
