// SPDX-License-Identifier: MIT
// Sections: construction and shutdown, the frame, animators, drawing, loops, pause, screenshots.
#include "engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/Animator.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/MessageDispatcher.h"
#include "engine/Platform.h"
#include "engine/PrefStore.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sound.h"
#include "engine/Task.h"
#include "engine/Tween.h"

namespace engine {
namespace {

// Engines alive, oldest first; the last is the current one.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> live;
    return live;
}

constexpr const char* PREFS_FILE = "prefs.db";

}  // namespace

Engine* Engine::Current() {
    auto& live = LiveEngines();
    return live.empty() ? nullptr : live.back();
}

Engine::Engine(EngineConfig cfg) : config(std::move(cfg)) {
    config.width = std::clamp(config.width, 1, 8192);
    config.height = std::clamp(config.height, 1, 8192);
    if (!(config.frameDelta > 0 && config.frameDelta < 10)) config.frameDelta = 1.0 / 60.0;
    const bool windowed = config.backend == BackendType::Sdl;
    if (windowed) {
        backend = CreateSdlBackend(config.width, config.height, config.renderer, &error);
        if (!backend && error.empty()) error = "unknown error";
    }
    // Without a window (or when it failed) the engine still works, drawing off screen.
    if (!backend) backend = CreateHeadlessBackend(config.width, config.height);
    if (backend->Renderer()) renderer = std::make_unique<Renderer>(backend->Renderer());

    clock = std::make_unique<Clock>(config.virtualTime.value_or(!windowed || !error.empty()));
    mainThreadQueue = std::make_unique<MainThreadQueue>();
    platform = std::make_unique<Platform>();
    if (!config.dataDir.empty()) platform->SetDataDir(config.dataDir);
    if (float dpi = backend->Dpi(); dpi > 0) platform->SetDpi(dpi);
    if (windowed && error.empty()) {
        Backend* b = backend.get();
        platform->SetSendToBackgroundHook([b] { b->SendToBackground(); });
    }
    // Headless runs keep preferences in memory unless a data folder was asked for, so tests
    // and tools never touch the player's real store.
    const char* envDir = std::getenv("SOLITAIRE_DATA_DIR");
    bool persistent = (windowed && error.empty()) || !config.dataDir.empty() || (envDir && *envDir);
    prefs = persistent ? PrefStore::Open(platform->DataDir() / PREFS_FILE) : PrefStore::InMemory();
    resources = std::make_unique<Resources>(config.resourcesDir);
    if (windowed && error.empty()) {
        auto mixer = std::make_unique<MixerSoundPlayer>(resources->Root());
        mixer->OpenInBackground();  // silent (and logged) without an audio device
        sound = std::move(mixer);
    } else {
        sound = std::make_unique<RecordingSoundPlayer>();
    }
    http = std::make_unique<HttpClient>(*mainThreadQueue);
    messages = std::make_unique<MessageDispatcher>();
    // A delay posted during a frame counts from this frame's time, not the last Update's.
    messages->SetTimeSource([c = clock.get()] { return c->Time(); });
    templates = std::make_unique<Templates>(*this);
    tasks = std::make_unique<TaskScheduler>(*clock);
    tweens = std::make_unique<Tweens>();
    input = std::make_unique<Input>(*this);
    scene = std::make_unique<Scene>(*this);
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    // Components first, while every service they use is still there.
    scene->DestroyAllNow();
    tweens->KillAll();
    std::erase(LiveEngines(), this);
}

std::unique_ptr<Engine> Engine::Create(EngineConfig cfg, std::string* errorOut) {
    auto engine = std::make_unique<Engine>(std::move(cfg));
    if (!engine->IsOk()) {
        if (errorOut) *errorOut = engine->Error();
        return nullptr;
    }
    return engine;
}

void Engine::SetSoundPlayer(std::unique_ptr<SoundPlayer> player) {
    if (player) sound = std::move(player);
}

Vec2 Engine::ScreenSize() const {
    return backend->ScreenSize();
}

bool Engine::SetScreenSize(int width, int height) {
    if (!backend->Resize(width, height)) return false;
    // The backend made a new SDL renderer.
    renderer = backend->Renderer() ? std::make_unique<Renderer>(backend->Renderer()) : nullptr;
    return renderer != nullptr;
}

std::optional<WindowPlacement> Engine::GetWindowPlacement() const {
    return backend->Placement();
}

bool Engine::PlaceWindow(const WindowPlacement& placement) {
    return backend->Place(placement);
}

void Engine::ToggleFullscreen() {
    backend->ToggleFullscreen();
}

bool Engine::IsFullscreen() const {
    return backend->IsFullscreen();
}

ScreenOrientation Engine::GetScreenOrientation() const {
    Vec2 size = ScreenSize();
    return size.x > size.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

DeviceOrientation Engine::GetDeviceOrientation() const {
    if (deviceOrientation) return *deviceOrientation;
    return GetScreenOrientation() == ScreenOrientation::LandscapeLeft ? DeviceOrientation::LandscapeLeft
                                                                      : DeviceOrientation::Portrait;
}

void Engine::Frame() {
    if (inFrame) return;  // a component calling Frame() from inside a frame
    inFrame = true;
    // Whatever a component throws, the next frame must run.
    struct FrameGuard {
        bool& flag;
        ~FrameGuard() { flag = false; }
    } guard{inFrame};
    clock->BeginFrame(config.frameDelta);
    backend->PollEvents(*this);
    input->ProcessEvents();

    // Components that are not yet started start before the first update of the frame.
    // Kept between frames so a frame allocates nothing for it (Frame never runs nested).
    std::vector<Component*>& active = frameComponents;
    active.clear();
    auto collect = [&](auto& self, Object& o) -> void {
        if (!o.IsActiveSelf()) return;
        for (auto& c : o.Components())
            if (c->IsEnabled()) active.push_back(c.get());
        for (Object* child : o.Children()) self(self, *child);
    };
    for (Object* root : std::vector<Object*>(scene->Roots())) collect(collect, *root);
    for (Component* c : active)
        if (!c->started && c->IsActiveAndEnabled()) {
            c->started = true;
            c->Start();
        }
    for (Component* c : active)
        if (c->started && c->IsActiveAndEnabled()) c->Update();

    mainThreadQueue->Drain();
    tasks->ResumeDue();
    tweens->Update(clock->DeltaTime());
    AdvanceAnimators();
    messages->Update(clock->Time());

    for (Component* c : active)
        if (c->started && c->IsActiveAndEnabled()) c->LateUpdate();

    tasks->ResumeEndOfFrame();
    scene->FlushDestroyed();
    if (backend->DrawsEveryFrame()) Render();
}

void Engine::AdvanceAnimators() {
    float dt = clock->DeltaTime();
    // Animators registered by event handlers start next frame.
    const std::size_t count = animators.size();
    for (std::size_t i = 0; i < count && i < animators.size(); ++i)
        if (Animator* a = animators[i]) a->Advance(dt);
    std::erase(animators, nullptr);
}

void Engine::RegisterAnimator(Animator& animator) {
    animators.push_back(&animator);
}

void Engine::UnregisterAnimator(Animator& animator) {
    // Only cleared here: the frame may be iterating the list.
    for (auto& a : animators)
        if (a == &animator) a = nullptr;
}

void Engine::ForgetObject(Object& object) {
    input->Forget(object);
    tweens->Forget(object);
}

void Engine::Render() {
    if (!renderer) return;
    backend->BeginDraw();
    const bool changed = renderer->RecordScene(*scene);
    const bool lost = backend->TakeRedrawRequest();
    const bool asked = std::exchange(redrawRequested, false);
    // The window still shows the last frame: drawing it again would only cost time.
    if (!changed && !lost && !asked) return;
    // A lost picture, or pixels that changed in place, are drawn whole.
    renderer->DrawRecorded(lost || asked);
    backend->Present();
    ++presentedFrames;
}

void Engine::ShowBlank(Color color) {
    if (!renderer || !backend->DrawsEveryFrame()) return;
    backend->BeginDraw();
    SDL_SetRenderDrawColor(renderer->Sdl(), color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer->Sdl());
    backend->Present();
}

void Engine::RunFor(double seconds) {
    // The last frame is shortened; the configured length comes back even if a frame throws.
    struct DeltaGuard {
        double& delta;
        double saved;
        ~DeltaGuard() { delta = saved; }
    } guard{config.frameDelta, config.frameDelta};
    double left = seconds;
    while (left > 1e-9 && !quitting) {
        double step = std::min(guard.saved, left);
        config.frameDelta = step;
        Frame();
        left -= step;
    }
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames && !quitting; ++i) Frame();
}

void Engine::Run() {
    const bool windowed = backend->DrawsEveryFrame();
    std::uint64_t due = SDL_GetPerformanceCounter();
    while (!quitting) {
        if (paused && windowed) {
            // Nothing moves while the application is paused; only window events are read.
            backend->WaitEvents(*this, 100);
            // The frozen picture is drawn again when the window lost it.
            if (backend->TakeRedrawRequest()) {
                redrawRequested = true;
                Render();
            }
            if (!paused) clock->ResetRealFrameStart();
            due = SDL_GetPerformanceCounter();
            continue;
        }
        const std::uint64_t shownBefore = presentedFrames;
        Frame();
        if (!windowed) continue;
        restingFrames = presentedFrames == shownBefore ? restingFrames + 1 : 0;
        if (restingFrames >= REST_AFTER_FRAMES)
            WaitAtRest(due);
        else
            WaitForNextFrame(due);
    }
    if (windowed)
        Log::Debug("Frames: " + std::to_string(clock->FrameCount()) + " run, " +
                   std::to_string(presentedFrames) + " presented");
    // Leaving (the window closed) is the last chance to keep what a pause keeps, e.g. the game.
    Pause(true);
    // Values set without a flush (settings, the window's place) are kept by a clean close too.
    if (prefs->HasUnsavedChanges()) prefs->Save();
}

void Engine::WaitForNextFrame(std::uint64_t& due) {
    // Paced by the clock, not by the display: without vertical sync (or while nothing is
    // presented) the loop would otherwise run flat out. Frames are due at fixed steps, so the
    // rate holds on average although a sleep ends on a whole millisecond.
    const int fps =
        targetFrameRate > 0 && targetFrameRate <= MAX_FRAME_RATE ? targetFrameRate : MAX_FRAME_RATE;
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t step = frequency / static_cast<std::uint64_t>(fps);
    due += step;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now >= due) {
        // Late (a slow frame): the next one starts now rather than in a burst that catches up.
        if (now - due > step) due = now;
        return;
    }
    SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
}

void Engine::WaitAtRest(std::uint64_t& due) {
    // A table at rest costs next to nothing: ten frames a second keep the game clock, the
    // timers and answers from other threads moving (they count real frame time, so none lose
    // any), and an event ends the wait at once, so a touch is answered as quickly as ever.
    backend->WaitEvents(*this, REST_FRAME_MS);
    WaitForNextFrame(due);
}

void Engine::Pause(bool value) {
    if (paused == value) return;
    paused = value;
    std::vector<Component*> all;
    auto collect = [&](auto& self, Object& o) -> void {
        for (auto& c : o.Components()) all.push_back(c.get());
        for (Object* child : o.Children()) self(self, *child);
    };
    for (Object* root : std::vector<Object*>(scene->Roots())) collect(collect, *root);
    for (Component* c : all)
        if (c->IsActiveAndEnabled() && !c->GetObject().IsDestroyed()) c->OnApplicationPause(value);
}

bool Engine::Screenshot(const std::string& path) {
    if (!renderer) {
        Log::Error("Screenshot: nothing to draw with");
        return false;
    }
    backend->BeginDraw();
    renderer->RenderScene(*scene);
    // The drawing went to the target, not to the window: the next frame presents again.
    redrawRequested = true;
    return backend->SavePng(path);
}

}  // namespace engine
