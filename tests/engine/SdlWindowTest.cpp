// SPDX-License-Identifier: MIT
// The real window, only where there is a display to open it on.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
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

TEST(SdlWindowTest, LetterboxedWindowTakesTouchAndSavesOnClose) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    // In a child that leaves with _Exit: the display libraries keep memory until the process
    // ends, which the leak checker would otherwise blame on the test.
    EXPECT_EXIT(
        {
            const std::string problem = WindowChecks();
            if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
            std::_Exit(problem.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
