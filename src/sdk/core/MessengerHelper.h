// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"

namespace QX {

// Lives on the "MessengerHelper" object, which survives scene changes. When it is disabled or
// goes with its engine, the Messenger's listeners go too, so none outlives what it points into.
class MessengerHelper : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "MessengerHelper";

    // The helper of the current engine, created on first use; null without an engine.
    static MessengerHelper* Ensure();

    void Awake() override;
    void OnDisable() override;
    ~MessengerHelper() override;
};

}  // namespace QX
