// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "view/CanvasResolutionTools.h"
#include "view/DeviceOrientationChange.h"
#include "view/ScreenOrientationTools.h"
#include "view/ShareData.h"

namespace brimlow {
namespace {

using DO = DeviceOrientation;
using SO = ScreenOrientation;

// Checks how device orientations become screen orientations and layouts, how
// DeviceOrientationChange reports turns over time, and how canvases get their reference size from
// the screen. The Watcher fixture replaces the device sensor with a plain field and counts the
// events raised, so a test sets the field, runs virtual time and reads the counters. The sensor
// source, the check delay and the ShareData reference are shared between tests, so they are reset
// around each use.
TEST(ScreenOrientationToolsTest, ClassifiesOrientations) {
    struct Case {
        DO device;
        SO screen;
        MyOrientation layout;
    };
    const Case cases[] = {
        {DO::Portrait, SO::Portrait, MyOrientation::Portrait},
        {DO::PortraitUpsideDown, SO::PortraitUpsideDown, MyOrientation::Portrait},
        {DO::LandscapeLeft, SO::LandscapeLeft, MyOrientation::Landscape},
        {DO::LandscapeRight, SO::LandscapeRight, MyOrientation::Landscape},
        {DO::FaceUp, SO::Unknown, MyOrientation::Portrait},
        {DO::FaceDown, SO::Unknown, MyOrientation::Portrait},
        {DO::Unknown, SO::Unknown, MyOrientation::Portrait},
    };
    for (const Case& c : cases) {
        SO screen = ScreenOrientationTools::DeviceOrientationToScreenOrientation(c.device);
        EXPECT_EQ(screen, c.screen) << static_cast<int>(c.device);
        EXPECT_EQ(ScreenOrientationTools::ScreenOrientationToMyOrientation(screen), c.layout);
    }
    EXPECT_TRUE(ScreenOrientationTools::IsSameLayout(SO::LandscapeLeft, SO::LandscapeRight));
    // Unknown falls back to the portrait layout, so it matches Portrait here.
    EXPECT_TRUE(ScreenOrientationTools::IsSameLayout(SO::Portrait, SO::Unknown));
    EXPECT_FALSE(ScreenOrientationTools::IsSameLayout(SO::Portrait, SO::LandscapeRight));
    EXPECT_EQ(ScreenOrientationTools::ScreenOrientationToMyOrientation(SO::AutoRotation),
              MyOrientation::Portrait);
}

// A scene with the watcher, fed by a scripted device sensor.
struct Watcher {
    // What the scripted sensor answers; a test turns the device by assigning it.
    DO device = DO::Portrait;
    int orientationChanges = 0;
    int resolutionChanges = 0;
    std::unique_ptr<engine::Engine> engine;
    DeviceOrientationChange* watch = nullptr;

    Watcher() {
        engine::Log::SetEnabled(false);
        // The delay is static and grows with detected changes, so one test's turns would slow the
        // checks of the next.
        DeviceOrientationChange::CheckDelay = DeviceOrientationChange::DEFAULT_CHECK_DELAY;
        ScreenOrientationTools::deviceOrientationSource = [this] { return device; };
        engine = std::make_unique<engine::Engine>(engine::EngineConfig::Headless(720, 1280));
        watch = &engine->GetScene().CreateObject("Watch").AddComponent<DeviceOrientationChange>();
        watch->OnOrientationChange.AddListener([this] { ++orientationChanges; });
        watch->OnResolutionChange.AddListener([this] { ++resolutionChanges; });
        engine->StepFrames(1);
    }
    ~Watcher() {
        // The engine goes first, so that no check can still ask the source, which captures this
        // fixture, while it is being taken down.
        engine.reset();
        ScreenOrientationTools::deviceOrientationSource = nullptr;
        DeviceOrientationChange::CheckDelay = DeviceOrientationChange::DEFAULT_CHECK_DELAY;
    }
};

TEST(DeviceOrientationChangeTest, ATurnIsReportedOnceAfterItHolds) {
    Watcher w;
    EXPECT_EQ(w.watch->orientation, DO::Portrait);
    EXPECT_EQ(w.watch->resolution, (engine::Vec2{720, 1280}));
    w.engine->RunFor(1.0);
    EXPECT_EQ(w.orientationChanges, 0);

    w.device = DO::LandscapeLeft;
    w.engine->RunFor(1.0);
    EXPECT_EQ(w.orientationChanges, 1);
    EXPECT_EQ(w.watch->orientation, DO::LandscapeLeft);
    // Holds after a single turn, since the constructor had set the delay to its default.
    EXPECT_GT(DeviceOrientationChange::CheckDelay, DeviceOrientationChange::DEFAULT_CHECK_DELAY)
        << "each detected change lengthens the interval";

    w.engine->RunFor(2.0);
    EXPECT_EQ(w.orientationChanges, 1) << "reported once";
    w.device = DO::Portrait;
    w.engine->RunFor(2.0);
    EXPECT_EQ(w.orientationChanges, 2);
    EXPECT_EQ(w.resolutionChanges, 0) << "the headless screen keeps its size";
}

TEST(DeviceOrientationChangeTest, LyingFlatOrLockedRaisesNothing) {
    Watcher w;
    // Starts away from the default, so the equality below can only hold if the watcher itself
    // resets the delay.
    DeviceOrientationChange::CheckDelay = 0.55f;
    w.device = DO::FaceUp;
    w.engine->RunFor(1.5);
    EXPECT_EQ(w.orientationChanges, 0);
    EXPECT_FLOAT_EQ(DeviceOrientationChange::CheckDelay, DeviceOrientationChange::DEFAULT_CHECK_DELAY)
        << "lying flat resets the interval";
    w.device = DO::FaceDown;
    w.engine->RunFor(1.0);
    EXPECT_EQ(w.orientationChanges, 0);

    w.watch->lockOrientation = true;
    w.device = DO::LandscapeRight;
    w.engine->RunFor(2.0);
    EXPECT_EQ(w.orientationChanges, 0);
    // The device has not moved since the lock was set. Unlocking alone is enough for the pending
    // turn to LandscapeRight to be reported, and only once.
    w.watch->lockOrientation = false;
    w.engine->RunFor(1.0);
    EXPECT_EQ(w.orientationChanges, 1);
}

TEST(DeviceOrientationChangeTest, TheCheckStopsWithItsObject) {
    Watcher w;
    w.engine->GetScene().Destroy(w.watch->Obj());
    // Lets the destruction take effect before the device turns. From here on watch must not be
    // used; the counters belong to the fixture and stay readable.
    w.engine->StepFrames(1);
    w.device = DO::LandscapeLeft;
    w.engine->RunFor(1.0);
    EXPECT_EQ(w.orientationChanges, 0);
}

TEST(CanvasResolutionToolsTest, CanvasesGetTheReferenceSizeOfTheScreen) {
    struct Case {
        int width, height;
        engine::Vec2 reference;
    };
    // The smaller ratio to 720x1280 sets the scale and the other side grows. For 1080x2340 the
    // ratios are 1.5 and about 1.83, so 1.5 gives 720x1560; for 1536x2048 they are about 2.13 and
    // 1.6, so 1.6 gives 960x1280.
    const Case cases[] = {{1080, 2340, {720, 1560}}, {1536, 2048, {960, 1280}}, {720, 1280, {720, 1280}}};
    engine::Log::SetEnabled(false);
    for (const Case& c : cases) {
        // Clears the reference of the previous case, which had another screen size.
        ShareData::ResetReference();
        engine::Engine engine(engine::EngineConfig::Headless(c.width, c.height));
        engine::Scene& scene = engine.GetScene();
        engine::Canvas& table = scene.CreateObject("Table").AddComponent<engine::Canvas>();
        engine::Canvas& dialogs = scene.CreateObject("Dialogs").AddComponent<engine::Canvas>();
        auto& tools = scene.CreateObject("Tools").AddComponent<CanvasResolutionTools>();
        // The empty entry stands between two canvases to show that it is skipped and does not end
        // the update early.
        tools.canvasList = {&table, nullptr, &dialogs};
        tools.UpdateReferenceResolution();
        EXPECT_EQ(table.referenceResolution, c.reference) << c.width << "x" << c.height;
        EXPECT_EQ(dialogs.referenceResolution, c.reference);
        // Width and height scale alike, so the whole reference area fills the screen.
        EXPECT_NEAR(table.Size().x, c.reference.x, 0.5f);
        EXPECT_NEAR(table.Size().y, c.reference.y, 0.5f);
    }
    // Leaves no reference from the last screen behind for tests that run later.
    ShareData::ResetReference();
}

}  // namespace
}  // namespace brimlow
