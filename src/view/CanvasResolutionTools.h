// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Canvas;
}

namespace brimlow {

// Gives a list of canvases the table's reference size (ShareData), e.g. after the screen
// changed (a listener of DeviceOrientationChange::OnResolutionChange).
class CanvasResolutionTools : public engine::Component {
public:
    // Borrowed; the canvases must outlive this component or be removed first.
    std::vector<engine::Canvas*> canvasList;

    void UpdateReferenceResolution();
    static void UpdateReferenceResolution(const std::vector<engine::Canvas*>& canvases);
};

}  // namespace brimlow
