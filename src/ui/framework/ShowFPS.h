// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Input.h"

namespace engine {
class Text;
}

// The frame rate in the screen's top-left corner ("FPS:59.94"), measured over half-second
// intervals. Off until shown, by its key (F3) or by code; while shown the game aims at 30
// frames a second.
class ShowFPS : public engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 30;

    float f_UpdateInterval = 0.5f;
    double f_LastInterval = 0;
    int i_Frames = 0;
    float f_Fps = 0;
    engine::Key toggleKey = engine::Key::F3;

    void SetVisible(bool visible);
    bool IsVisible() const { return visible; }
    // "FPS:" and the rate with two decimals.
    std::string Label() const;

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Text* label = nullptr;
    bool visible = false;
    int previousTarget = 0;
};
