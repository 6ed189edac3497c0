// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "data/ThemeData.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
}

namespace brimlow {

class ArtPicture;

// Announces a theme just won and offers to put it on the table at once.
class UIThemeNew : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIThemeNew";

    ArtPicture* bgImage = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* nextBtn = nullptr;
    engine::Button* applyBtn = nullptr;
    std::optional<ThemeData> themeData;

    void Start() override { Bind(); }
    // Binds the buttons (once); the template does it as it makes the dialog.
    void Bind();
    void SetTheme(const ThemeData& data);
    void BtnClose();
    void BtnApply();

private:
    bool bound = false;
};

}  // namespace brimlow
