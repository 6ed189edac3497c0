// SPDX-License-Identifier: MIT
#include "ui/screens/UIImportProgress.h"

#include "engine/Button.h"
#include "engine/Text.h"
#include "ui/screens/UIController.h"

namespace brimlow {

// Fills a two-column comparison and holds the action to run on a yes. Set must come before each
// showing, since either answer empties okCallback and the dialog is reused.
void UIImportProgress::Set(const ProgressSummary& now, const ProgressSummary& file, const std::string& fileName,
                           QX::Callback<> confirmCallback) {
    // This order must match ROW_KEYS, because the captions and the figures are paired only by row
    // index.
    const auto figures = [](const ProgressSummary& s) {
        return std::array<int, ROWS>{s.stars, s.coins, s.gamesWon, s.themesOwned};
    };
    const auto shown = [](const std::array<engine::Text*, ROWS>& texts, const std::array<int, ROWS>& values) {
        for (int i = 0; i < ROWS; ++i)
            if (texts[i] != nullptr) texts[i]->text = std::to_string(values[i]);
    };
    shown(nowTexts, figures(now));
    shown(fileTexts, figures(file));
    if (fileNameText != nullptr) fileNameText->text = fileName;
    // Replaces whatever an earlier question left behind.
    okCallback = std::move(confirmCallback);
}

void UIImportProgress::Bind() {
    if (bound) return;
    bound = true;
    if (okBtn != nullptr) okBtn->AddListener([this] { OnOkClick(); });
    for (engine::Button* cancel : {cancelBtn, closeBtn})
        if (cancel != nullptr) cancel->AddListener([this] { OnCancelClick(); });
}

void UIImportProgress::OnOkClick() {
    // Taken first: a second press while the dialog closes must not import twice.
    QX::Callback<> ok = std::move(okCallback);
    // A moved-from callback need not be empty, so it is cleared explicitly.
    okCallback = {};
    // Runs before the dialog closes, and from a local, so the member is already empty if the
    // callback leads back here.
    if (ok) ok();
    UIController::CloseDialog(this, true);
}

void UIImportProgress::OnCancelClick() {
    okCallback = {};
    UIController::CloseDialog(this, true);
}

}  // namespace brimlow
