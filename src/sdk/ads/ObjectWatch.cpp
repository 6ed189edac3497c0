// SPDX-License-Identifier: MIT
#include "sdk/ads/ObjectWatch.h"

#include <memory>

#include "engine/Object.h"

namespace QX {

// Ties a caller's pointer to an engine object through a component that holds the pointer's address
// and nulls it in OnDestroy.
void ObjectWatch::Watch(engine::Object& object, engine::Object*& slot) {
    Forget(slot);
    object.AddComponent<ObjectWatch>().slot = &slot;
    slot = &object;
}

void ObjectWatch::Forget(engine::Object*& slot) {
    if (slot == nullptr) return;
    for (const auto& component : slot->Components()) {
        auto* watch = dynamic_cast<ObjectWatch*>(component.get());
        // The component stays on the object but is disarmed; watches for other slots are left
        // alone.
        if (watch != nullptr && watch->slot == &slot) watch->slot = nullptr;
    }
    slot = nullptr;
}

void ObjectWatch::OnDestroy() {
    if (slot != nullptr) *slot = nullptr;
    slot = nullptr;
}

}  // namespace QX
