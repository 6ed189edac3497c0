// SPDX-License-Identifier: MIT
#include "view/DeviceOrientationChange.h"

#include "engine/Engine.h"
#include "engine/Task.h"

namespace brimlow {

namespace {

// Polls screen size and device orientation in a task that waits CheckDelay between passes. A new
// size is reported at once, while a new orientation starts a second task that reads it again later
// and reports it only if it still differs.
bool LiesFlatOrUnknown(DeviceOrientation o) {
    return o == DeviceOrientation::Unknown || o == DeviceOrientation::FaceUp ||
           o == DeviceOrientation::FaceDown;
}

}  // namespace

void DeviceOrientationChange::Start() {
    // Clears a lock set before the component started.
    lockOrientation = false;
    isAlive = true;
    orientation = ScreenOrientationTools::CurrentDeviceOrientation();
    StartTask(CheckLoop());
}

void DeviceOrientationChange::OnDestroy() {
    isAlive = false;
}

engine::Task DeviceOrientationChange::CheckLoop() {
    // Taking the current size first keeps the first pass from reporting a change.
    resolution = GetEngine().ScreenSize();
    while (isAlive) {
        if (!lockOrientation) {
            engine::Vec2 screen = GetEngine().ScreenSize();
            if (screen.x != resolution.x || screen.y != resolution.y) {
                // Stored before the event, so listeners reading resolution get the new size.
                resolution = screen;
                OnResolutionChange.Invoke();
            }
            DeviceOrientation now = ScreenOrientationTools::CurrentDeviceOrientation();
            if (LiesFlatOrUnknown(now)) {
                CheckDelay = DEFAULT_CHECK_DELAY;
            } else if (now != orientation) {
                StartTask(SendOrientationChange(CONFIRM_DELAY));
                // From the default, 0.15 + 0.1 = 0.25, so the confirmation due after 0.1 comes
                // before the next pass compares again.
                CheckDelay += CONFIRM_DELAY;
            }
        }
        // Also reached while locked, so the loop goes on and notices changes once unlocked.
        co_await engine::Seconds(CheckDelay);
    }
}

engine::Task DeviceOrientationChange::SendOrientationChange(float delay) {
    co_await engine::Seconds(delay);
    DeviceOrientation now = ScreenOrientationTools::CurrentDeviceOrientation();
    // Laid flat while waiting: not a new way of holding it.
    if (now != orientation && !LiesFlatOrUnknown(now)) {
        orientation = now;
        OnOrientationChange.Invoke();
    }
}

}  // namespace brimlow
