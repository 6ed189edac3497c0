// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "view/ScreenOrientationTools.h"
#include "view/ViewEvent.h"

namespace brimlow {

// Watches the screen size and the device orientation from a task and raises an event when
// either changes. An orientation counts only once it has held for a short while.
class DeviceOrientationChange : public engine::Component {
public:
    static constexpr float DEFAULT_CHECK_DELAY = 0.15f;
    static constexpr float CONFIRM_DELAY = 0.1f;
    // Shared by every instance: each detected change lengthens it, lying flat resets it.
    static inline float CheckDelay = DEFAULT_CHECK_DELAY;

    ViewEvent OnResolutionChange;
    ViewEvent OnOrientationChange;
    // While set, nothing is checked.
    bool lockOrientation = false;
    engine::Vec2 resolution{};
    DeviceOrientation orientation = DeviceOrientation::Unknown;
    bool isAlive = false;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task CheckLoop();
    engine::Task SendOrientationChange(float delay);
};

}  // namespace brimlow
