// SPDX-License-Identifier: MIT
#include "sdk/ui/QXAdBreak.h"

#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "sdk/ui/QXWidgets.h"

namespace QX {

using namespace QXWidgets;

// Supplies the ad-break screen in two parts tied together by the TEMPLATE name: Build composes the
// template, and Make creates an instance under a canvas and returns its object for the caller to
// switch on and off.
engine::Object* QXAdBreak::Make(engine::Object* canvas) {
    if (canvas == nullptr) return nullptr;
    QXAdBreak* screen = Create<QXAdBreak>(canvas, TEMPLATE);
    if (screen == nullptr) return nullptr;
    // Shown by the scheduler, not through Show: fitted here once.
    screen->AdaptiveScreen();
    return &screen->GetObject();
}

engine::Object& QXAdBreak::Build(engine::Scene& scene, engine::Object* parent) {
    auto& screen = NewTemplate<QXAdBreak>(scene, parent, TEMPLATE);
    engine::Object& safe = *screen.safeArea;
    screen.GetObject().Find("Backdrop")->GetComponent<engine::Image>()->color =
        engine::Color{20, 24, 32, 235};
    // Heights are fractions of the safe area: the title takes 0.5 to 0.6 and the text 0.42 to 0.5,
    // so they meet without overlapping.
    Label(Area(safe, "Title", {0, 0.5f}, {1, 0.6f}), "Ad break", 56, engine::WHITE, true);
    Label(Area(safe, "Content", {0, 0.42f}, {1, 0.5f}), "An advert starts in a moment", 30, GREY);
    return screen.GetObject();
}

}  // namespace QX
