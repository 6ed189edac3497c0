// SPDX-License-Identifier: MIT
#include "ui/screens/UIRate.h"

#include <algorithm>
#include <string>

#include "engine/Button.h"
#include "engine/Object.h"
#include "sdk/ads/RateController.h"
#include "sdk/core/QXLog.h"
#include "ui/screens/UIController.h"

namespace brimlow {

// Turns a tap on a star into a rating. The tap starts a task that lights the stars, waits a moment
// and closes the screen, and AfterClose then reports the value. The close button goes straight to
// closing.
void UIRate::Bind() {
    if (bound) return;
    bound = true;
    // Ratings count from one: the button at index 0 rates 1, the one at index 2 rates 3.
    for (std::size_t i = 0; i < starButtons.size(); ++i)
        if (starButtons[i] != nullptr)
            starButtons[i]->AddListener([this, i] { Rate(static_cast<int>(i) + 1); });
    if (closeButton != nullptr) closeButton->AddListener([this] { UIController::CloseDialog(this, true); });
}

void UIRate::BeforeShow() {
    UIMyDialog::BeforeShow();
    for (engine::Object* image : stars)
        if (image != nullptr) image->SetActive(false);
    // Set on showing, not on a tap, so closing without a star counts too.
    if (QX::RateController* rate = QX::RateController::Instance()) rate->SetRated(true);
}

void UIRate::Rate(int value) {
    // One rating a showing: a second tap while the stars light up would close twice.
    if (IsTaskRunning(lighting)) return;
    star = value;
    QX::QXLog::Debug("Rate:" + std::to_string(value));
    lighting = StartTask(SetStar(value, true));
}

// A value of 3 lights the first three images, one a frame. A null image still counts as a step, so
// later stars keep their places.
engine::Task UIRate::SetStar(int value, bool close) {
    int lit = 0;
    for (engine::Object* image : stars) {
        if (lit >= value) break;
        if (image != nullptr) image->SetActive(true);
        ++lit;
        co_await engine::NextFrame();
    }
    if (!close) co_return;
    co_await engine::Seconds(CLOSE_DELAY);
    UIController::CloseDialog(this, true);
}

int UIRate::LitStars() const {
    return static_cast<int>(std::count_if(stars.begin(), stars.end(), [](const engine::Object* o) {
        return o != nullptr && o->IsActiveSelf();
    }));
}

void UIRate::AfterClose() {
    UIMyDialog::AfterClose();
    if (QX::RateController* rate = QX::RateController::Instance()) rate->Rate(star, "");
}

}  // namespace brimlow
