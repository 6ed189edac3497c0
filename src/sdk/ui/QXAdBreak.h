// SPDX-License-Identifier: MIT
#pragma once

#include "sdk/ui/QXFloatDialog.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace QX {

// The short "ad break" screen the scheduler shows just before some interstitials. It has no
// behaviour: the scheduler switches its object on and off.
class QXAdBreak : public QXFloatDialog {
public:
    static constexpr const char* TEMPLATE = "QXAdBreak";

    // Made hidden on the canvas, for the scheduler's ad-break callback; null without a canvas.
    static engine::Object* Make(engine::Object* canvas);

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);
};

}  // namespace QX
