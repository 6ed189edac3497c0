// SPDX-License-Identifier: MIT
#pragma once
// The engine context: owns the scene, the clock, the services and the backend, and runs the
// frame loop. Sections: configuration, Engine (services, frame loop, screen, internals).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/RendererChoice.h"
#include "engine/WindowPlacement.h"

namespace engine {

class Animator;
class Backend;
class Clock;
class Component;
class HttpClient;
class Input;
class MainThreadQueue;
class MessageDispatcher;
class Object;
class Platform;
class PrefStore;
class Renderer;
class Resources;
class Scene;
class SoundPlayer;
class TaskScheduler;
class Templates;
class Tweens;

enum class BackendType { Headless, Sdl };

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};

struct EngineConfig {
    BackendType backend = BackendType::Headless;
    // Empty: the platform's choice (environment, then the user's data home).
    std::string dataDir;
    // Empty: $SOLITAIRE_RESOURCES, else the build's resources folder.
    std::string resourcesDir;
    // The window size, or the drawing size when headless.
    int width = 540;
    int height = 960;
    // Default: virtual when headless, real in a window.
    std::optional<bool> virtualTime;
    // Length of one virtual frame.
    double frameDelta = 1.0 / 60.0;
    // The window's renderer; Auto: $SOLITAIRE_RENDERER, else what the machine offers.
    RendererKind renderer = RendererKind::Auto;

    static EngineConfig Headless(int width = 540, int height = 960) {
        EngineConfig c;
        c.width = width, c.height = height;
        return c;
    }
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // nullptr (and the reason in *error) when the backend cannot start, e.g. no display.
    static std::unique_ptr<Engine> Create(EngineConfig config, std::string* error = nullptr);
    // false when the backend failed to start; Error() says why.
    bool IsOk() const { return error.empty(); }
    const std::string& Error() const { return error; }
    // The engine most recently constructed and still alive.
    static Engine* Current();

    Scene& GetScene() { return *scene; }
    Clock& GetClock() { return *clock; }
    const Clock& GetClock() const { return *clock; }
    TaskScheduler& GetTasks() { return *tasks; }
    Tweens& GetTweens() { return *tweens; }
    Input& GetInput() { return *input; }
    Resources& GetResources() { return *resources; }
    Templates& GetTemplates() { return *templates; }
    PrefStore& GetPrefs() { return *prefs; }
    Platform& GetPlatform() { return *platform; }
    SoundPlayer& GetSound() { return *sound; }
    MessageDispatcher& GetMessages() { return *messages; }
    HttpClient& GetHttp() { return *http; }
    MainThreadQueue& GetMainThreadQueue() { return *mainThreadQueue; }
    const EngineConfig& Config() const { return config; }
    // Replaces the sound player (tests, or no audio device).
    void SetSoundPlayer(std::unique_ptr<SoundPlayer> player);

    // One frame: input and pointer events; Update; main-thread queue and due tasks; tweens and
    // animators; delayed messages; LateUpdate; end-of-frame tasks; destruction; drawing.
    void Frame();
    // Virtual time: frames of frameDelta (the last one shorter) until `seconds` have passed.
    void RunFor(double seconds);
    void StepFrames(int frames);
    // Frames until Quit() or the window closes; then pauses, so components save what they keep.
    void Run();
    void Quit() { quitting = true; }
    bool IsQuitting() const { return quitting; }
    // Tells every component (OnApplicationPause) when the state changes.
    void Pause(bool paused);
    bool IsPaused() const { return paused; }

    // The drawing area in pixels (the letterboxed part of a window).
    Vec2 ScreenSize() const;
    // Headless only: a new drawing size (tests of other screens). False in a window.
    bool SetScreenSize(int width, int height);
    // The window's normal place on the desktop and whether it is maximised; none headless.
    std::optional<WindowPlacement> GetWindowPlacement() const;
    // Moves the window there, fitted to the displays there are now (see FitToDisplays); it
    // leaves full screen first. False headless.
    bool PlaceWindow(const WindowPlacement& placement);
    // Full screen on the window's display and back; nothing headless.
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // From the drawing area's shape: wider than high is landscape.
    ScreenOrientation GetScreenOrientation() const;
    // A desktop has no sensor: the device lies as the screen does, unless set (tests).
    DeviceOrientation GetDeviceOrientation() const;
    void SetDeviceOrientation(DeviceOrientation orientation) { deviceOrientation = orientation; }

    // Frames per second Run() paces a window at; 0 or less, or more than MAX_FRAME_RATE, gives
    // MAX_FRAME_RATE. The pace holds with or without vertical sync.
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    int TargetFrameRate() const { return targetFrameRate; }
    static constexpr int MAX_FRAME_RATE = 60;
    // A window shows a new frame only when the scene looks different; a component whose pixels
    // change without that (a texture drawn into in place) asks for one here.
    void RequestRedraw() { redrawRequested = true; }
    // Shows the window at once filled with `color`, before the scene is ready to be drawn (a
    // long start). Not counted as a presented frame; nothing happens without a window.
    void ShowBlank(Color color);
    // Frames shown in the window so far (drawn and presented).
    std::uint64_t PresentedFrames() const { return presentedFrames; }
    // Draws the current scene and writes it as PNG. False (logged) on failure.
    bool Screenshot(const std::string& path);

    // Internals used by the scene and components.
    void ForgetObject(Object& object);
    void RegisterAnimator(Animator& animator);
    void UnregisterAnimator(Animator& animator);
    Renderer* GetRenderer() { return renderer.get(); }

private:
    void AdvanceAnimators();
    void Render();
    // Sleeps until the next frame is due at the pace of the target frame rate.
    void WaitForNextFrame(std::uint64_t& due);
    // At rest (nothing shown anew for a while) the next frame waits for input, or at most
    // REST_FRAME_MS, still never coming sooner than the frame rate allows.
    void WaitAtRest(std::uint64_t& due);
    static constexpr int REST_AFTER_FRAMES = 30;
    static constexpr int REST_FRAME_MS = 100;

    EngineConfig config;
    std::string error;
    bool quitting = false;
    bool paused = false;
    bool inFrame = false;
    int targetFrameRate = MAX_FRAME_RATE;
    bool redrawRequested = false;
    std::uint64_t presentedFrames = 0;
    int restingFrames = 0;  // frames in a row that presented nothing
    std::optional<DeviceOrientation> deviceOrientation;

    // Declaration order is construction order; destruction runs backwards, so the scene
    // (whose components use everything) goes first and the backend last.
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<MainThreadQueue> mainThreadQueue;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<PrefStore> prefs;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<MessageDispatcher> messages;
    std::unique_ptr<Templates> templates;
    std::unique_ptr<TaskScheduler> tasks;
    std::unique_ptr<Tweens> tweens;
    std::unique_ptr<Input> input;
    std::vector<Animator*> animators;
    std::vector<Component*> frameComponents;
    std::unique_ptr<Scene> scene;
};

}  // namespace engine
