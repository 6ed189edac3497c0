// SPDX-License-Identifier: MIT
#include "view/ScreenOrientationTools.h"

#include "engine/Engine.h"

namespace brimlow {

// Translates between device orientations, screen orientations and the two table layouts, and
// reports the current ones. The current screen orientation comes from the engine's screen size,
// and the device orientation is derived from it unless a deviceOrientationSource is set.
MyOrientation ScreenOrientationTools::ScreenOrientationToMyOrientation(ScreenOrientation orientation) {
    return IsLandscape(orientation) ? MyOrientation::Landscape : MyOrientation::Portrait;
}

bool ScreenOrientationTools::IsSameLayout(ScreenOrientation a, ScreenOrientation b) {
    // Two orientations that IsLandscape answers alike share a layout, so a turn between them needs
    // no new one.
    return IsLandscape(a) == IsLandscape(b);
}

ScreenOrientation ScreenOrientationTools::DeviceOrientationToScreenOrientation(
    DeviceOrientation orientation) {
    switch (orientation) {
        case DeviceOrientation::Portrait:
            return ScreenOrientation::Portrait;
        case DeviceOrientation::PortraitUpsideDown:
            return ScreenOrientation::PortraitUpsideDown;
        case DeviceOrientation::LandscapeLeft:
            return ScreenOrientation::LandscapeLeft;
        case DeviceOrientation::LandscapeRight:
            return ScreenOrientation::LandscapeRight;
        // Values without a screen counterpart become Unknown, so callers must expect it.
        default:
            return ScreenOrientation::Unknown;
    }
}

ScreenOrientation ScreenOrientationTools::CurrentScreenOrientation() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return ScreenOrientation::Portrait;
    engine::Vec2 size = engine->ScreenSize();
    // A square screen counts as portrait: 1280 x 720 gives LandscapeLeft, 800 x 800 Portrait. Size
    // alone cannot tell which way up the screen is, so the other orientations are never returned.
    return size.x > size.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

DeviceOrientation ScreenOrientationTools::CurrentDeviceOrientation() {
    // A source that is set wins over the screen size.
    if (deviceOrientationSource) return deviceOrientationSource();
    return CurrentScreenOrientation() == ScreenOrientation::LandscapeLeft ? DeviceOrientation::LandscapeLeft
                                                                          : DeviceOrientation::Portrait;
}

}  // namespace brimlow
