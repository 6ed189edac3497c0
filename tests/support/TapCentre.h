// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace testsupport {

// Presses and releases at the centre of an object, a frame each, as a finger would.
inline void TapCentre(engine::Engine& engine, const engine::Object& object) {
    const engine::Rect r = engine::Canvas::ScreenRect(object);
    const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    engine.GetInput().InjectPointerDown(centre);
    engine.StepFrames(1);
    engine.GetInput().InjectPointerUp(centre);
    engine.StepFrames(1);
}

}  // namespace testsupport
