// SPDX-License-Identifier: MIT
#include "ui/screens/UIThemeNew.h"

#include "data/ThemeManager.h"
#include "engine/Button.h"
#include "ui/screens/UIController.h"
#include "view/ArtPicture.h"
#include "view/ResourcesTools.h"

namespace brimlow {

// Shows the picture of a won theme and, on the apply button, hands the id kept by SetTheme to
// ThemeManager before closing; the other two buttons just close.
void UIThemeNew::Bind() {
    if (bound) return;
    bound = true;
    for (engine::Button* close : {closeBtn, nextBtn})
        if (close != nullptr) close->AddListener([this] { BtnClose(); });
    if (applyBtn != nullptr) applyBtn->AddListener([this] { BtnApply(); });
}

void UIThemeNew::SetTheme(const ThemeData& data) {
    themeData = data;
    if (bgImage != nullptr) bgImage->SetSource(ResourcesTools::LoadBackground(data.res));
}

void UIThemeNew::BtnClose() {
    UIController::CloseDialog(this, true);
}

void UIThemeNew::BtnApply() {
    // Choosing it also clears its new mark.
    if (themeData)
        if (ThemeManager* themes = ThemeManager::Instance()) themes->SetTheme(themeData->id);
    // Reached without a theme or a theme manager as well, so the apply button closes the dialog in
    // those cases too.
    BtnClose();
}

}  // namespace brimlow
