// SPDX-License-Identifier: MIT
#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "app/TableScene.h"
#include "app/scene/TableGame.h"
#include "app/scene/TablePresentation.h"
#include "data/DataFolderWarning.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "ui/framework/ShowFPS.h"
#include "ui/screens/UIController.h"

int main(int argc, char** argv) {
    CLI::App cli{"Klondike solitaire"};
    bool headless = false;
    std::string screenshot;
    int frames = -1;
    std::string dataDir;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG file");
    cli.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::Range(0, 10'000'000));
    cli.add_option("--data-dir", dataDir, "Folder for the player's data");
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "Write debug lines to the log");
    bool showFps = false;
    cli.add_flag("--show-fps", showFps, "Show the frame rate (F3 switches it)");
    CLI11_PARSE(cli, argc, argv);
    engine::Log::SetMinLevel(verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);

    engine::EngineConfig config;
    config.backend = headless ? engine::BackendType::Headless : engine::BackendType::Sdl;
    config.dataDir = dataDir;
    std::string error;
    // The table outlives the engine: its card views hold the game's cards until the scene is gone.
    std::unique_ptr<brimlow::TableGame> table;
    auto engine = engine::Engine::Create(config, &error);
    if (!engine) {
        std::fprintf(stderr, "solitaire: cannot open a window: %s; set DISPLAY or use --headless\n",
                     error.c_str());
        return 1;
    }
    engine::Object& canvas = brimlow::BuildTableScene(*engine);
    table = std::make_unique<brimlow::TableGame>(*engine, canvas, brimlow::TableGame::Options{});
    brimlow::UIController& screens = brimlow::PresentTable(*engine, canvas, *table);
    // Said whatever the log level, and shown once on the table: a player who cannot keep a
    // game must learn it at once.
    if (const auto warning = brimlow::DataFolderWarning(engine->GetPrefs())) {
        std::fprintf(stderr, "solitaire: warning: %s\n", warning->c_str());
        std::string notice = *warning;
        notice[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(notice[0])));
        screens.ShowNoticeWhenReady(std::move(notice));
    }
    engine::Object& fps = engine->GetScene().CreateObject("ShowFPS");
    fps.dontDestroyOnLoad = true;
    fps.AddComponent<ShowFPS>().SetVisible(showFps);

    if (frames >= 0)
        engine->StepFrames(frames);
    else if (headless)
        engine->StepFrames(1);
    else
        engine->Run();
    if (!screenshot.empty() && !engine->Screenshot(screenshot)) return 1;
    return 0;
}
