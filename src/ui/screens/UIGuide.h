// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace brimlow {

// A paged guide, made twice: the game's ("UIGuide": the goal, moving cards, empty columns, the
// stock, undo and hint, the magic wand) and the daily challenge's ("UIDailyGuide"). It always
// opens on its first page; the arrows step through the pages and stop at either end.
class UIGuide : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIGuide";
    static constexpr std::string_view DAILY_TEMPLATE = "UIDailyGuide";
    // Taps on the game guide's title that open the developer panel, and the time they must fall in.
    static constexpr int DEV_TAPS = 5;
    static constexpr float DEV_TAP_WINDOW = 3;

    engine::Button* closeBtn = nullptr;
    std::vector<engine::Object*> pages;
    int page = 0;
    engine::Button* preBtn = nullptr;
    engine::Button* nextBtn = nullptr;
    // One dot per page; the current page's is lit.
    std::vector<engine::Object*> dots;
    // The title, where the hidden taps are counted (game guide only).
    engine::Button* titleTap = nullptr;

    void OnCloseClick();
    void OnNextClick();
    void OnPreClick();
    void SetPageActive(int curPage);

    void Bind();
    void Start() override { Bind(); }

protected:
    void BeforeShow() override;
    void AfterClose() override { UIMyDialog::AfterClose(); }

private:
    void OnTitleTap();

    bool bound = false;
    int titleTaps = 0;
    double firstTitleTap = 0;
};

}  // namespace brimlow
