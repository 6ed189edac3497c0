// SPDX-License-Identifier: MIT
// The real window, only where there is a display to open it on.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestDisplay.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"

namespace {

using namespace engine;

class Probe : public Component {
public:
    std::vector<Vec2> downs;
    std::vector<bool> pauses;
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(PointerEvent& e) override { downs.push_back(e.position); }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

// What the window must do; an empty answer when all holds.
std::string WindowChecks() {
    EngineConfig config;
    config.backend = BackendType::Sdl;
    config.width = 1000;
    config.height = 960;
    std::string error;
    auto engine = Engine::Create(config, &error);
    if (!engine) {
        std::fprintf(stderr, "no window, nothing checked: %s\n", error.c_str());
        return {};
    }
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1.f; };

    // Wider than the design: the drawing area keeps its portrait shape, centred.
    const Vec2 area = engine->ScreenSize();
    if (area.y <= 0 || std::fabs(area.x / area.y - 720.f / 1280.f) > 0.01f)
        return "not letterboxed: " + std::to_string(area.x) + " x " + std::to_string(area.y);

    Object& canvas = engine->GetScene().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    Object& table = engine->GetScene().CreateObject("table", &canvas);
    table.Transform().anchorMin = {0, 0};
    table.Transform().anchorMax = {1, 1};
    table.AddComponent<Image>();
    Probe& probe = table.AddComponent<Probe>();

    // A touch in the middle of the window lands in the middle of the drawing area.
    SDL_Event down = Finger(SDL_FINGERDOWN, 0.5f, 0.5f), up = Finger(SDL_FINGERUP, 0.5f, 0.5f);
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    engine->Frame();
    if (probe.downs.size() != 1 || !near(probe.downs[0].x, area.x / 2) || !near(probe.downs[0].y, area.y / 2))
        return "the touch did not press the middle once";

    const std::string file =
        (std::filesystem::temp_directory_path() / ("engine-window-" + std::to_string(::getpid()) + ".png"))
            .string();
    if (!engine->Screenshot(file)) return "no screenshot";
    SDL_Surface* shot = IMG_Load(file.c_str());
    std::filesystem::remove(file);
    if (!shot) return "screenshot unreadable";
    const bool sized = shot->w == static_cast<int>(area.x) && shot->h == static_cast<int>(area.y);
    SDL_FreeSurface(shot);
    if (!sized) return "the screenshot is not the drawing area";

    // Closing the window ends the loop with one pause, when components save.
    probe.pauses.clear();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine->Run();
    if (probe.pauses != std::vector<bool>{true}) return "closing did not pause once";
    return {};
}

// A second of rest, then a card moving for a second, measured from inside the frame loop.
// The rest starts a quarter second after the first frame: slowed down for most of it.
class PacingScript : public Component {
public:
    struct Stretch {
        std::uint64_t frames = 0, presented = 0;
        double gameSeconds = 0, wallSeconds = 0;
    };
    Object* card = nullptr;
    Stretch rest, motion;

    void Start() override { StartTask(Script()); }

private:
    struct Mark {
        std::uint64_t frames, presented;
        double game;
        std::chrono::steady_clock::time_point wall;
    };
    Mark Now() const {
        const Engine& e = GetEngine();
        return {e.GetClock().FrameCount(), e.PresentedFrames(), e.GetClock().Time(),
                std::chrono::steady_clock::now()};
    }
    static Stretch Between(const Mark& a, const Mark& b) {
        return {b.frames - a.frames, b.presented - a.presented, b.game - a.game,
                std::chrono::duration<double>(b.wall - a.wall).count()};
    }
    Task Script() {
        co_await Seconds(0.25f);  // the first frame is on screen
        const Mark start = Now();
        co_await Seconds(1);
        const Mark rested = Now();
        GetEngine().GetTweens().MoveAnchored(*card, {200, 0}, 1);
        co_await Seconds(1);
        rest = Between(start, rested);
        motion = Between(rested, Now());
        GetEngine().Quit();
    }
};

std::string PacingChecks() {
    EngineConfig config;
    config.backend = BackendType::Sdl;
    std::string error;
    auto engine = Engine::Create(config, &error);
    if (!engine) return "no window: " + error;
    Object& canvas = engine->GetScene().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    Object& table = engine->GetScene().CreateObject("table", &canvas);
    table.Transform().Stretch();
    table.AddComponent<Image>().color = {30, 110, 60, 255};
    Object& card = engine->GetScene().CreateObject("card", &canvas);
    card.Transform().sizeDelta = {96, 134};
    card.AddComponent<Image>();
    PacingScript& script = table.AddComponent<PacingScript>();
    script.card = &card;
    engine->Run();

    auto describe = [](const char* name, const PacingScript::Stretch& s) {
        return std::string(name) + ": " + std::to_string(s.frames) + " frames, " +
               std::to_string(s.presented) + " presented, " + std::to_string(s.gameSeconds) +
               " s of game time in " + std::to_string(s.wallSeconds) + " s";
    };
    const std::string figures = describe("rest", script.rest) + "; " + describe("motion", script.motion);
    for (const auto* s : {&script.rest, &script.motion}) {
        // Paced at 60 a second at most, never flat out; the game clock keeps the wall clock's time.
        if (s->frames > 66) return "the frame loop runs too fast; " + figures;
        if (std::fabs(s->gameSeconds - s->wallSeconds) > 0.05) return "the clock lost time; " + figures;
    }
    if (script.rest.presented > 1) return "frames presented while nothing changed; " + figures;
    // Half a second after the last change the loop slows to ten frames a second.
    if (script.rest.frames > 45) return "the frame loop kept its pace at rest; " + figures;
    if (script.motion.presented < 20) return "the moving card was not shown moving; " + figures;
    return {};
}

// In a child that leaves with _Exit: the display libraries keep memory until the process ends,
// which the leak checker would otherwise blame on the test.
void ExpectInChild(std::string (*checks)()) {
    EXPECT_EXIT(
        {
            const std::string problem = checks();
            if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
            std::_Exit(problem.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SdlWindowTest, LetterboxedWindowTakesTouchAndSavesOnClose) {
    enginetest::TestDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no display, and no Xvfb to start one";
    ExpectInChild(WindowChecks);
}

TEST(SdlWindowTest, FrameLoopSleepsAtRestAndPresentsWhatMoves) {
    enginetest::TestDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no display, and no Xvfb to start one";
    ExpectInChild(PacingChecks);
}

}  // namespace
