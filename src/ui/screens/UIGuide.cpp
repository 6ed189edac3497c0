// SPDX-License-Identifier: MIT
#include "ui/screens/UIGuide.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "ui/screens/UIController.h"

namespace brimlow {

// Shows one page of a guide at a time and counts quick taps on its title. Each showing starts at
// page 0, and both arrows go through SetPageActive, which sets the pages, dots and arrows from one
// index. The tap count is separate and also starts afresh with each showing.
void UIGuide::Bind() {
    if (bound) return;
    bound = true;
    if (closeBtn != nullptr) closeBtn->AddListener([this] { OnCloseClick(); });
    if (nextBtn != nullptr) nextBtn->AddListener([this] { OnNextClick(); });
    if (preBtn != nullptr) preBtn->AddListener([this] { OnPreClick(); });
    if (titleTap != nullptr) titleTap->AddListener([this] { OnTitleTap(); });
}

void UIGuide::BeforeShow() {
    UIMyDialog::BeforeShow();
    titleTaps = 0;
    SetPageActive(0);
}

void UIGuide::OnCloseClick() {
    UIController::CloseDialog(this, true);
}

void UIGuide::OnNextClick() {
    // With no pages the upper limit is -1, which SetPageActive raises to 0.
    SetPageActive(std::min(page + 1, static_cast<int>(pages.size()) - 1));
}

void UIGuide::OnPreClick() {
    SetPageActive(std::max(page - 1, 0));
}

void UIGuide::SetPageActive(int curPage) {
    page = std::max(curPage, 0);
    const int last = static_cast<int>(pages.size()) - 1;
    for (int i = 0; i <= last; ++i)
        if (pages[static_cast<std::size_t>(i)] != nullptr)
            pages[static_cast<std::size_t>(i)]->SetActive(i == page);
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (dots[i] != nullptr) dots[i]->alpha = static_cast<int>(i) == page ? 1.f : 0.3f;
    // The arrows fade at the ends, where they lead nowhere.
    for (auto [button, live] : {std::pair{preBtn, page > 0}, std::pair{nextBtn, page < last}}) {
        if (button == nullptr) continue;
        button->interactable = live;
        button->GetObject().alpha = live ? 1.f : 0.35f;
    }
}

void UIGuide::OnTitleTap() {
    const double now = GetEngine().GetClock().Time();
    // The window runs from the first tap, not the latest: after a tap at 0 s, one at 3 s still
    // counts, while one at 3.1 s becomes the first of a new series.
    if (titleTaps == 0 || now - firstTitleTap > DEV_TAP_WINDOW) {
        titleTaps = 0;
        firstTitleTap = now;
    }
    if (++titleTaps < DEV_TAPS) return;
    titleTaps = 0;
    // Above the guide, which is there again when the panel closes.
    if (UIController* screens = UIController::Instance()) screens->ShowDev();
}

}  // namespace brimlow
