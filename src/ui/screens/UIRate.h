// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

#include "engine/Task.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace brimlow {

// The rate prompt: five stars; a tap lights the stars up to the one tapped, one a frame, and
// closes the prompt a moment later. Once closed, the rating chosen (0 when closed without one)
// goes to the rate controller, which opens the store's review page for five stars. Opening it
// counts as the prompt shown, so it is not offered again.
class UIRate : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIRate";
    static constexpr float CLOSE_DELAY = 0.2f;

    std::vector<engine::Button*> starButtons;
    std::vector<engine::Object*> stars;
    engine::Button* closeButton = nullptr;
    int star = 0;

    void Rate(int value);
    engine::Task SetStar(int value, bool close);
    // Lit stars, for tests and the look.
    int LitStars() const;

    void Bind();
    void Start() override { Bind(); }

protected:
    void BeforeShow() override;
    void AfterClose() override;

private:
    bool bound = false;
    engine::TaskHandle lighting;
};

}  // namespace brimlow
