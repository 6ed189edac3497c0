// SPDX-License-Identifier: MIT
// The window remembered across starts, on a real display (a private Xvfb of 1280 x 1024 when
// there is none).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/scene/DesktopWindow.h"
#include "data/SettingManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "engine/TestDisplay.h"
#include "support/TempDir.h"

namespace brimlow {
namespace {

std::string Describe(const engine::WindowPlacement& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) + "x" +
           std::to_string(p.height) + (p.maximized ? " maximised" : "");
}

// The game's window on the data folder: settings read, the window's keeper made, one frame run.
std::unique_ptr<engine::Engine> Start(const std::string& folder, std::string& problem) {
    engine::EngineConfig config;
    config.backend = engine::BackendType::Sdl;
    config.dataDir = folder;
    std::string error;
    auto engine = engine::Engine::Create(config, &error);
    if (!engine) {
        problem = "no window: " + error;
        return nullptr;
    }
    SettingManager::Instance()->Init();
    engine->GetScene().CreateObject("DesktopWindow").AddComponent<DesktopWindow>();
    engine->StepFrames(3);
    return engine;
}

// Where SDL says the engine's window is.
std::optional<engine::WindowPlacement> ActualPlace() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            engine::WindowPlacement p;
            SDL_GetWindowPosition(window, &p.x, &p.y);
            SDL_GetWindowSize(window, &p.width, &p.height);
            return p;
        }
    return std::nullopt;
}

// Closing the window, as its close button does: the loop ends with the pause that keeps it.
void Close(engine::Engine& engine) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.Run();
}

std::string RoundTrip() {
    testsupport::TempDir folder("desktop-window");
    std::string problem;
    const engine::WindowPlacement moved{100, 80, 400, 700, false};
    {
        auto engine = Start(folder.Path().string(), problem);
        if (!engine) return problem;
        if (!engine->PlaceWindow(moved)) return "the window cannot be placed";
        engine->StepFrames(3);
        Close(*engine);
    }
    {
        auto engine = Start(folder.Path().string(), problem);
        if (!engine) return problem;
        const auto actual = ActualPlace();
        if (!actual || *actual != moved)
            return "not restored where it was left: " +
                   (actual ? Describe(*actual) : std::string("no window"));
        // F11 and back: full screen says nothing of the place to come back to.
        for (bool full : {true, false}) {
            engine->GetInput().InjectKey(engine::Key::F11);
            for (int i = 0; i < 20; ++i) {
                engine->StepFrames(1);
                SDL_Delay(10);
            }
            if (engine->IsFullscreen() != full)
                return full ? "F11 did not go full screen" : "F11 stayed full screen";
        }
        if (engine->GetWindowPlacement() != moved || ActualPlace() != moved)
            return "full screen changed the place kept: " + Describe(*engine->GetWindowPlacement());
        // Left where no display is now (a second screen unplugged): it comes back on this one.
        SettingManager::Instance()->SetWindow({5000, 4000, 400, 700, false});
        engine->GetPrefs().Save();
    }
    {
        auto engine = Start(folder.Path().string(), problem);
        if (!engine) return problem;
        const auto actual = ActualPlace();
        const engine::WindowPlacement centred{440, 162, 400, 700, false};
        if (!actual || *actual != centred)
            return "an unseen place is not brought back to the display: " +
                   (actual ? Describe(*actual) : std::string("no window"));
        if (engine->GetWindowPlacement() != centred) return "the engine does not know where its window is";
    }
    return {};
}

TEST(DesktopWindowTest, TheWindowOpensWhereItWasLeftOnADisplayThatExists) {
    enginetest::TestDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no display, and no Xvfb to start one";
    // In a child that leaves with _Exit: the display libraries keep memory until the process ends.
    EXPECT_EXIT(
        {
            const std::string problem = RoundTrip();
            if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
            std::_Exit(problem.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace brimlow
