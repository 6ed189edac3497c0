// SPDX-License-Identifier: MIT
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

// Ties a component to its owning object, switches it on and off, and passes its tasks to the
// engine's scheduler. The owner is read during construction, so it must be set before a component
// is created.
Component::Component() : object(detail::ConstructingOwner()) {}

Component::~Component() = default;

Engine& Component::GetEngine() const {
    return object->GetEngine();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The new flag is kept even when no hook runs, because the object's own activity also decides
    // whether the component is active.
    if (destroyed || !object->IsActiveInHierarchy()) return;
    if (value)
        OnEnable();
    else
        OnDisable();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && object->IsActiveInHierarchy();
}

TaskHandle Component::StartTask(Task task) {
    if (destroyed || object->IsDestroyed() || !object->IsActiveInHierarchy()) {
        Log::Warning("StartTask refused: \"" + object->name + "\" is inactive or destroyed");
        return {};
    }
    return GetEngine().GetTasks().Start(std::move(task), this);
}

void Component::StopTask(TaskHandle handle) {
    // Stops by handle alone, whereas StopAllTasks goes by the owner given in StartTask.
    GetEngine().GetTasks().Stop(handle);
}

void Component::StopAllTasks() {
    GetEngine().GetTasks().StopAll(this);
}

bool Component::IsTaskRunning(TaskHandle handle) const {
    return GetEngine().GetTasks().IsRunning(handle);
}

}  // namespace engine
