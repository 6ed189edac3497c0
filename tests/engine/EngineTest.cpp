// SPDX-License-Identifier: MIT
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/MessageDispatcher.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sound.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"

namespace {

using namespace engine;

// Runs engines without a window and checks the order of work in a frame, the clock, quitting and
// pausing, the lifetime of services, screen size changes and what happens after failures. Small
// test components record their callbacks in lists that belong to the test, and the whole list is
// compared, so order and number of calls both count. One frame goes from input through updates,
// queued calls, tasks, tweens, animators and messages to late updates, and finishes with
// end-of-frame tasks and the removal of destroyed objects. With the default configuration a frame
// is 1/60 s of virtual time.
class Phases : public Component {
public:
    std::vector<std::string>* log;
    explicit Phases(std::vector<std::string>* l) : log(l) {}
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(PointerEvent&) override { log->push_back("input"); }
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

// Its log entry shows at what point of the frame a destroyed object is really removed.
class Doomed : public Component {
public:
    std::vector<std::string>* log;
    explicit Doomed(std::vector<std::string>* l) : log(l) {}
    void OnDestroy() override { log->push_back("destroy"); }
};

TEST(EngineTest, AFrameRunsItsPhasesInOrder) {
    std::vector<std::string> log;
    Engine engine(EngineConfig::Headless(100, 100));
    Scene& scene = engine.GetScene();
    Object& o = scene.CreateObject("o");
    // The pointer event reaches the component only if the object can be hit; it sits at the screen
    // centre, which is where the press is injected.
    o.raycastTarget = true;
    Phases& phases = o.AddComponent<Phases>(&log);
    engine.Frame();  // Start and the first frame's updates
    log.clear();

    engine.GetInput().InjectPointerDown({50, 50});
    engine.GetMainThreadQueue().Post([&] { log.push_back("queue"); });
    // The log is passed as a parameter instead of being captured. A coroutine keeps its
    // parameters, but the captures belong to the lambda object, which is gone once this statement
    // ends, while the task resumes later.
    phases.StartTask([](std::vector<std::string>& l) -> Task {
        co_await NextFrame();
        l.push_back("task");
        co_await EndOfFrame();
        l.push_back("end of frame");
    }(log));
    // 0.001 s is far shorter than a frame of 1/60 s, so the tween, the clip event below and the
    // delayed message all fall due within the one frame under test.
    engine.GetTweens().Value(0, 1, 0.001f, [](float) {}).OnComplete([&] { log.push_back("tween"); });
    Animator& animator = o.AddComponent<Animator>();
    animator.AddClip({"a", 0.001f, false, {}, {{0.001f, "end"}}});
    animator.onEvent = [&](std::string_view) { log.push_back("animator"); };
    animator.Play("a");
    engine.GetMessages().AddListener("M", [&](const Message&) { log.push_back("message"); });
    engine.GetMessages().Post("M", {}, 0.001f);
    scene.CreateObject("doomed").AddComponent<Doomed>(&log);
    scene.Destroy(*scene.Find("doomed"));
    // Whatever the set-up logged is dropped, so the list holds only what the next frame does.
    // Destroy above merely marks the object, and its entry comes last in that frame.
    log.clear();
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "Update", "queue", "task", "tween", "animator",
                                             "message", "LateUpdate", "end of frame", "destroy"}));
}

TEST(EngineTest, VirtualClockSteps) {
    Engine engine;
    const Clock& clock = engine.GetClock();
    EXPECT_TRUE(clock.IsVirtual());
    engine.StepFrames(3);
    EXPECT_EQ(clock.FrameCount(), 3u);
    EXPECT_NEAR(clock.Time(), 3.0 / 60, 1e-12);
    // 0.02 s is split into 1/60 s and a remainder of about 0.0033 s. That makes 3 + 2 = 5 frames,
    // and the last frame length is the remainder.
    engine.RunFor(0.02);  // one full frame and a short one
    EXPECT_EQ(clock.FrameCount(), 5u);
    EXPECT_NEAR(clock.Time(), 3.0 / 60 + 0.02, 1e-12);
    EXPECT_NEAR(clock.DeltaTime(), 0.02 - 1.0 / 60, 1e-6);
    EXPECT_NEAR(clock.RealtimeSinceStartup(), clock.Time(), 1e-12);
}

TEST(EngineTest, RunLoopsUntilQuit) {
    struct QuitLater : Component {
        void Start() override {
            // The engine is handed over as a parameter so that the coroutine does not depend on
            // captures after its first wait.
            StartTask([](Engine& engine) -> Task {
                co_await Seconds(2);
                engine.Quit();
            }(GetEngine()));
        }
    };
    Engine engine;
    engine.GetScene().CreateObject("o").AddComponent<QuitLater>();
    engine.Run();
    EXPECT_TRUE(engine.IsQuitting());
    // Two seconds at 60 frames each are 120 frames, plus the one in which Start runs.
    EXPECT_EQ(engine.GetClock().FrameCount(), 121u) << "the frame that starts the task, then 2 s";
}

TEST(EngineTest, QuittingPausesOnceSoComponentsSave) {
    // Closing the window ends Run(); what components keep on a pause must be kept then too.
    struct Saver : Component {
        std::vector<bool>* pauses;
        explicit Saver(std::vector<bool>* p) : pauses(p) {}
        void Update() override {
            if (GetEngine().GetClock().FrameCount() == 3) GetEngine().Quit();
        }
        void OnApplicationPause(bool paused) override { pauses->push_back(paused); }
    };
    // Closed while running, and closed while already paused (minimised): one pause either way.
    for (bool pausedBefore : {false, true}) {
        // The list lives outside the engine's scope, so a pause sent during destruction would
        // still be recorded and could be checked afterwards.
        std::vector<bool> pauses;
        {
            Engine engine;
            engine.GetScene().CreateObject("o").AddComponent<Saver>(&pauses);
            // One frame runs first, so the component has started before the early pause.
            engine.StepFrames(1);
            if (pausedBefore) engine.Pause(true);
            engine.Run();
            EXPECT_EQ(pauses, (std::vector<bool>{true})) << "paused before: " << pausedBefore;
            EXPECT_TRUE(engine.IsPaused());
        }
        EXPECT_EQ(pauses, (std::vector<bool>{true})) << "no second pause at destruction";
    }
}

TEST(EngineTest, OwnsItsServicesAndIsTheCurrentEngine) {
    {
        Engine engine;
        EXPECT_EQ(Engine::Current(), &engine);
        EXPECT_TRUE(engine.IsOk());
        // Headless: sounds are recorded, preferences stay in memory.
        engine.GetSound().Play("Sound/undo.wav");
        // The cast gives null if the sound player is of another type, and the assertion then stops
        // the test before the pointer is used.
        auto* recording = dynamic_cast<RecordingSoundPlayer*>(&engine.GetSound());
        ASSERT_NE(recording, nullptr);
        EXPECT_EQ(recording->Played(), (std::vector<std::string>{"Sound/undo.wav"}));
        engine.GetPrefs().SetInt("k", 3);
        EXPECT_EQ(engine.GetPrefs().GetInt("k"), 3);
        engine.Quit();
        // Asking for frames after Quit is allowed and does nothing, so the count stays at 0.
        engine.StepFrames(5);
        EXPECT_EQ(engine.GetClock().FrameCount(), 0u) << "no frames after Quit";
    }
    EXPECT_EQ(Engine::Current(), nullptr);
    {
        // Engines can be nested. The newest one is current, and when it is destroyed the one
        // before it takes over again.
        Engine outer;
        {
            Engine inner;
            EXPECT_EQ(Engine::Current(), &inner);
        }
        EXPECT_EQ(Engine::Current(), &outer) << "the most recent one still alive";
    }
    EXPECT_EQ(Engine::Current(), nullptr);
}

TEST(EngineTest, HeadlessScreenSizeAndOrientation) {
    Engine engine(EngineConfig::Headless(1080, 1920));
    Object& root = engine.GetScene().CreateObject("canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // The canvas needs something to draw, or the screenshots would not use a texture.
    root.AddComponent<Image>().sprite = engine.GetResources().AddSprite("Test/pixels", pixels);
    // The process id in the name keeps test runs in parallel from writing to the same file.
    std::string file =
        (std::filesystem::temp_directory_path() / ("engine-size-" + std::to_string(::getpid()) + ".png"))
            .string();
    // This first drawing has to come before the resize, so that the sprite has already been used
    // with the old renderer when the new one takes over.
    ASSERT_TRUE(engine.Screenshot(file));
    EXPECT_EQ(engine.GetScreenOrientation(), ScreenOrientation::Portrait);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.5f);
    ASSERT_TRUE(engine.SetScreenSize(1920, 1080));
    EXPECT_EQ(engine.ScreenSize(), (Vec2{1920, 1080}));
    // Orientation follows the size: wider than high is reported as landscape, for the screen and
    // for the device.
    EXPECT_EQ(engine.GetScreenOrientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(engine.GetDeviceOrientation(), DeviceOrientation::LandscapeLeft);
    // A device orientation set by hand takes the place of the one derived from the size.
    engine.SetDeviceOrientation(DeviceOrientation::FaceUp);
    EXPECT_EQ(engine.GetDeviceOrientation(), DeviceOrientation::FaceUp);
    // Drawing still works after the resize (the sprite is uploaded to the new renderer).
    EXPECT_TRUE(engine.Screenshot(file));
    std::filesystem::remove(file);
}

TEST(EngineTest, AWindowWithoutADisplayFailsCleanly) {
    // A video driver that does not exist fails like a missing display, without touching the
    // real one.
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    EngineConfig config;
    config.backend = BackendType::Sdl;
    std::string error;
    // Create reports the failure with a null result and a text in error instead of throwing.
    auto engine = Engine::Create(config, &error);
    EXPECT_EQ(engine, nullptr);
    EXPECT_FALSE(error.empty());
    // Otherwise engines created later in the same process would try this driver too.
    unsetenv("SDL_VIDEODRIVER");
}

TEST(EngineTest, ShutdownDestroysTheSceneWhileServicesLive) {
    // Each of these calls needs a live service, so the engine has to destroy its scene before the
    // tweens, messages and sound.
    struct UsesServicesOnDestroy : Component {
        void OnDestroy() override {
            GetEngine().GetTweens().KillAll(GetObject());
            GetEngine().GetMessages().Post("bye");
            GetEngine().GetSound().Play("Sound/bye.wav");
        }
    };
    Engine engine;
    Object& o = engine.GetScene().CreateObject("o");
    o.AddComponent<UsesServicesOnDestroy>();
    // The tween lasts 10 s and only one frame runs, so it is still active on the object when the
    // engine is destroyed.
    engine.GetTweens().MoveAnchored(o, {1, 1}, 10);
    engine.StepFrames(1);
    // The engine's destructor runs OnDestroy; ASan reports any use of a freed service.
}

TEST(EngineTest, AFrameThatThrowsLeavesTheEngineRunning) {
    struct Thrower : Component {
        bool armed = false;
        void Update() override {
            // exchange disarms the component before the throw, so just one update fails and the
            // next frame can succeed.
            if (std::exchange(armed, false)) throw std::runtime_error("update failed");
        }
    };
    Engine engine;
    Thrower& thrower = engine.GetScene().CreateObject("o").AddComponent<Thrower>();
    engine.StepFrames(1);
    thrower.armed = true;
    // 0.01 s is less than a full frame, so the exception leaves while the frame length is
    // temporarily reduced. The engine has to restore the length on that path as well, or the next
    // frame would also last 0.01 s.
    EXPECT_THROW(engine.RunFor(0.01), std::runtime_error);  // thrown in a shortened frame
    const Clock& clock = engine.GetClock();
    // Count and time are read after the failure, so the checks do not depend on whether the failed
    // frame was counted.
    const std::uint64_t frames = clock.FrameCount();
    const double time = clock.Time();
    engine.StepFrames(1);
    EXPECT_EQ(clock.FrameCount(), frames + 1) << "the next frame runs";
    EXPECT_NEAR(clock.Time() - time, 1.0 / 60, 1e-9) << "with the configured length";
}

}  // namespace
