// SPDX-License-Identifier: MIT
#include "sdk/core/MessengerHelper.h"

#include "sdk/core/Messenger.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace QX {

namespace {

// Ties the Messenger's listeners to an object in the engine's scene. Ensure returns the helper
// recorded for the current engine or creates one, and Awake records it in these two pointers. Both
// OnDisable and the recorded helper's destructor run the cleanup.
MessengerHelper* current = nullptr;
const engine::Engine* currentOwner = nullptr;

}  // namespace

MessengerHelper* MessengerHelper::Ensure() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    // The owner is compared as well, since the recorded helper may belong to another engine.
    if (current != nullptr && currentOwner == engine) return current;
    engine::Object& object = engine->GetScene().CreateObject(OBJECT_NAME);
    object.dontDestroyOnLoad = true;
    return &object.AddComponent<MessengerHelper>();
}

void MessengerHelper::Awake() {
    GetObject().dontDestroyOnLoad = true;
    current = this;
    currentOwner = &GetEngine();
}

void MessengerHelper::OnDisable() {
    Messenger::Cleanup();
}

MessengerHelper::~MessengerHelper() {
    // A helper that a later one has replaced must not clear the later one's pointers.
    if (current != this) return;
    Messenger::Cleanup();
    current = nullptr;
    currentOwner = nullptr;
}

}  // namespace QX
