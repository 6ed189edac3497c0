// SPDX-License-Identifier: MIT
#include "sdk/core/EngineRun.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace QX {

namespace {

// Live markers, one per engine (tests may hold several engines at once).
std::vector<EngineRun*>& Markers() {
    static std::vector<EngineRun*> markers;
    return markers;
}

std::uint64_t nextSerial = 0;

}  // namespace

EngineRun* EngineRun::Find(const engine::Engine* owner) {
    for (EngineRun* marker : Markers())
        if (marker->owner == owner) return marker;
    return nullptr;
}

std::uint64_t EngineRun::Current() {
    engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) return 0;
    if (const EngineRun* marker = Find(current)) return marker->ending ? 0 : marker->serial;
    // The marker is the oldest root, so a teardown destroys it first; what the objects still
    // going ask for must not start a new run and bring destroyed singletons back.
    const auto& roots = current->GetScene().Roots();
    if (!roots.empty() &&
        std::all_of(roots.begin(), roots.end(), [](const engine::Object* o) { return o->IsDestroyed(); }))
        return 0;
    engine::Object& object = current->GetScene().CreateObject(OBJECT_NAME);
    object.dontDestroyOnLoad = true;
    return object.AddComponent<EngineRun>().serial;
}

void EngineRun::Awake() {
    if (serial != 0) return;
    owner = &GetEngine();
    serial = ++nextSerial;
    Markers().push_back(this);
}

EngineRun::~EngineRun() {
    auto& markers = Markers();
    markers.erase(std::remove(markers.begin(), markers.end(), this), markers.end());
}

}  // namespace QX
