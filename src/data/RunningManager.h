// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace brimlow {

// The manager T when the scene already runs one; unlike T::Instance() it never creates one, so a
// headless tool that only works on the store starts no manager (whose start-up would write).
template <class T>
T* RunningManager() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr || engine->GetScene().FindObjectsOfType<T>().empty()) return nullptr;
    return T::Instance();
}

}  // namespace brimlow
