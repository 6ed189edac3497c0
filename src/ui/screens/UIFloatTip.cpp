// SPDX-License-Identifier: MIT
#include "ui/screens/UIFloatTip.h"

#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "ui/screens/LocalizedText.h"

namespace brimlow {

void UIFloatTip::Toast(const std::string& s) {
    GetObject().SetAsLastSibling();
    if (text != nullptr) {
        text->text = s;
        text->language = LocalizedText::LanguageCode();
    }
    // A new text starts from the beginning: no earlier hide may cut it short.
    StopTask(hiding);
    if (anim != nullptr) anim->Stop();
    Show(true);
}

void UIFloatTip::SetHide() {
    StopTask(hiding);
    hiding = StartTask(HideLater());
}

engine::Task UIFloatTip::HideLater() {
    co_await engine::Seconds(HIDE_DELAY);
    GetObject().SetActive(false);
}

}  // namespace brimlow
