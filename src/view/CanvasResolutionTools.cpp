// SPDX-License-Identifier: MIT
#include "view/CanvasResolutionTools.h"

#include "engine/Canvas.h"
#include "view/ShareData.h"

namespace brimlow {

// Reads the reference size from ShareData once per call and writes it to each non-null canvas; the
// member form passes its own canvasList to the static one, which accepts other lists too.
void CanvasResolutionTools::UpdateReferenceResolution() {
    UpdateReferenceResolution(canvasList);
}

void CanvasResolutionTools::UpdateReferenceResolution(const std::vector<engine::Canvas*>& canvases) {
    engine::Vec2 reference{static_cast<float>(ShareData::GetRefWidth()),
                           static_cast<float>(ShareData::GetRefHeight())};
    for (engine::Canvas* canvas : canvases)
        if (canvas != nullptr) canvas->referenceResolution = reference;
}

}  // namespace brimlow
