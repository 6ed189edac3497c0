// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace brimlow {

// How the screen is drawn.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};
// How the device is held; phones report lying flat as face up or face down.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};
// The two layouts the table knows, and "follow the device".
enum class MyOrientation { Portrait = 0, Landscape = 1, Auto = 2 };

// Classifies orientations and reads the current ones.
class ScreenOrientationTools {
public:
    static MyOrientation ScreenOrientationToMyOrientation(ScreenOrientation orientation);
    // Both landscape, or neither.
    static bool IsSameLayout(ScreenOrientation a, ScreenOrientation b);
    static ScreenOrientation DeviceOrientationToScreenOrientation(DeviceOrientation orientation);
    static bool IsLandscape(ScreenOrientation orientation) {
        return orientation == ScreenOrientation::LandscapeLeft ||
               orientation == ScreenOrientation::LandscapeRight;
    }

    // The screen as the current engine draws it: landscape when wider than high.
    static ScreenOrientation CurrentScreenOrientation();
    // The device sensor when one is wired in (deviceOrientationSource), else the screen's shape:
    // a desktop window has no sensor.
    static DeviceOrientation CurrentDeviceOrientation();
    static inline std::function<DeviceOrientation()> deviceOrientationSource;
};

}  // namespace brimlow
