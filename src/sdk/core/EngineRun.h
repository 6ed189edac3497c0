// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Engine;
}

namespace QX {

// Marks one run of an engine: a component on a hidden object that lives as long as the
// engine's scene. Its serial tells state that must last "for the rest of the run" (a
// destroyed singleton) apart from a later engine that may even sit at the same address.
class EngineRun : public engine::Component {
public:
    // The serial of the current engine's run, creating the marker on first use; 0 without
    // an engine or while the run is ending (its marker is being destroyed, or is gone while
    // every object of the scene is being destroyed).
    static std::uint64_t Current();

    static constexpr const char* OBJECT_NAME = "(singleton) run";

    void Awake() override;
    void OnDestroy() override { ending = true; }
    ~EngineRun() override;

private:
    static EngineRun* Find(const engine::Engine* owner);

    std::uint64_t serial = 0;
    const engine::Engine* owner = nullptr;
    bool ending = false;
};

}  // namespace QX
