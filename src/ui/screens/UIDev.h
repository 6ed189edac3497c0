// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace brimlow {

// The developer panel: the force-win switch, the no-more-moves prompt in its magic-wand look,
// the rate prompt, the mediation debugger, and 1000 stars or coins. No game flow opens it: F12
// does, and so do five quick taps on the title of the game guide.
class UIDev : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIDev";
    static constexpr int GIFT = 1000;

    engine::Toggle* forceWinToggle = nullptr;
    engine::Button* noMoreMoveBtn = nullptr;
    engine::Button* rateBtn = nullptr;
    engine::Button* adBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* addStarBtn = nullptr;
    engine::Button* addCoinBtn = nullptr;

    void OnForceWinChanged(bool value);
    void BtnNoMoreMove();
    void BtnRate();
    void BtnClose();

    void Bind();
    void Start() override { Bind(); }

protected:
    void BeforeShow() override;
    void AfterClose() override;

private:
    bool bound = false;
    bool rateWhenClosed = false;
};

// Opens the developer panel on F12.
class DevPanelKey : public engine::Component {
public:
    void Update() override;
};

}  // namespace brimlow
