// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/ProgressImage.h"
#include "sdk/core/Callback.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace brimlow {

// The question before a progress file replaces the player's progress: the figures now beside the
// file's (stars, coins, games won, themes owned) and the file's name. Made once and reused; No,
// the close button and the back key change nothing.
class UIImportProgress : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIImportProgress";
    static constexpr int ROWS = 4;
    // The rows' captions, in the order of the figures.
    static constexpr std::array<std::string_view, ROWS> ROW_KEYS = {"menu.stars", "menu.coins", "statistice.won",
                                                                    "import.themes"};

    std::array<engine::Text*, ROWS> nowTexts{};
    std::array<engine::Text*, ROWS> fileTexts{};
    engine::Text* fileNameText = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* cancelBtn = nullptr;
    engine::Button* okBtn = nullptr;
    QX::Callback<> okCallback;

    void Set(const ProgressSummary& now, const ProgressSummary& file, const std::string& fileName,
             QX::Callback<> confirmCallback);
    void OnOkClick();
    void OnCancelClick();

    // Binds the buttons (once); the template does it as it makes the dialog.
    void Bind();
    void Start() override { Bind(); }

private:
    bool bound = false;
};

}  // namespace brimlow
