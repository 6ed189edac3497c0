// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Engine.h"
#include "engine/Input.h"

namespace brimlow::test {

// Press on from, move to `to` in `steps` even steps with one frame each, release there: the
// pointer as a finger or mouse drives it.
inline void DragPointer(engine::Engine& engine, engine::Vec2 from, engine::Vec2 to, int steps) {
    engine::Input& input = engine.GetInput();
    input.InjectPointerDown(from);
    engine.StepFrames(1);
    for (int i = 1; i <= steps; ++i) {
        input.InjectPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
        engine.StepFrames(1);
    }
    input.InjectPointerUp(to);
    engine.StepFrames(1);
}

}  // namespace brimlow::test
