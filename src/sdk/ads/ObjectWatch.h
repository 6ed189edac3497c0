// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"

namespace engine {
class Object;
}

namespace QX {

// Clears a borrowed pointer to an object when the object goes (a scene change, its parent
// destroyed), so the holder never keeps a dangling one. A holder that goes first calls Forget.
class ObjectWatch : public engine::Component {
public:
    // Points `slot` at the object and watches it.
    static void Watch(engine::Object& object, engine::Object*& slot);
    // Stops the watch of `slot` on the object it points at, if any; leaves `slot` null.
    static void Forget(engine::Object*& slot);

    void OnDestroy() override;

private:
    engine::Object** slot = nullptr;
};

}  // namespace QX
