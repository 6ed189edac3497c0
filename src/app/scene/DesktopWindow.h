// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"

namespace brimlow {

// The desktop window remembered: at the first frame it goes where the settings say it was
// left (fitted to the displays there are now); whenever the game pauses, the window closing
// included, its place is kept in the settings (written without a flush, like every setting).
// F11 switches full screen. Headless there is no window and this does nothing.
//
// Make it before the table: its pause then comes before the controller's, whose save of the
// game flushes the store.
class DesktopWindow : public engine::Component {
public:
    // Puts the window where the settings say it was left (also done at the first frame).
    void Place();
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace brimlow
