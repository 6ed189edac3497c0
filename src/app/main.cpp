// SPDX-License-Identifier: MIT
#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/TableScene.h"
#include "app/scene/DesktopWindow.h"
#include "app/scene/TableGame.h"
#include "app/scene/TablePresentation.h"
#include "data/DataFolderWarning.h"
#include "data/ProgressExport.h"
#include "data/ProgressImport.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "sdk/adapters/AdsManager.h"
#include "ui/framework/ShowFPS.h"
#include "ui/screens/UIController.h"

namespace {

// --export and --import: the store of the data folder the game would use, without a window or a table.
int TransferProgress(const std::string& dataDir, bool importing, const std::string& file) {
    engine::EngineConfig config = engine::EngineConfig::Headless();
    // Named explicitly, as a headless engine otherwise keeps its store in memory.
    const engine::Platform::Environment environment = [](const char* name) { return std::getenv(name); };
    config.dataDir = engine::Platform::ResolveDataDir(dataDir, environment).string();
    engine::Engine engine(config);
    if (!engine.GetPrefs().IsPersistent()) {
        std::fprintf(stderr, "solitaire: cannot open the player's data in %s\n", config.dataDir.c_str());
        return 1;
    }
    std::string why;
    if (!importing) {
        if (!brimlow::ProgressExport::Write(file, why)) {
            std::fprintf(stderr, "solitaire: cannot export to %s: %s\n", file.c_str(), why.c_str());
            return 1;
        }
        std::printf("exported the progress in %s to %s\n", config.dataDir.c_str(), file.c_str());
        return 0;
    }
    const auto progress = brimlow::ProgressImport::Read(file, why);
    if (!progress || !progress->Apply(why)) {
        std::fprintf(stderr, "solitaire: cannot import %s: %s\n", file.c_str(), why.c_str());
        return 1;
    }
    const brimlow::ProgressSummary s = progress->FileSummary();
    std::printf("imported %s into %s: %d stars, %d coins, %d games won, %d themes owned\n", file.c_str(),
                config.dataDir.c_str(), s.stars, s.coins, s.gamesWon, s.themesOwned);
    return 0;
}

}  // namespace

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
    std::string exportFile;
    std::string importFile;
    CLI::Option* exportOption = cli.add_option(
        "--export", exportFile, "Write the player's progress to FILE and exit, without a window");
    CLI::Option* importOption = cli.add_option(
        "--import", importFile, "Replace the player's progress with FILE at once and exit, without a window");
    exportOption->excludes(importOption);
    bool noAds = false;
    cli.add_flag("--no-ads", noAds, "Run without the advertising layer (no ads, attribution or reminders)");
    std::string renderer;
    cli.add_option("--renderer", renderer,
                   "Draw the window in software or accelerated (default: $SOLITAIRE_RENDERER, else what "
                   "the machine offers)")
        ->check(CLI::IsMember({"software", "accelerated", "auto"}));
    CLI11_PARSE(cli, argc, argv);
    const bool transfer = exportOption->count() > 0 || importOption->count() > 0;
    // A transfer answers in one line of its own; what its checks log is for --verbose.
    engine::Log::SetMinLevel(verbose    ? engine::LogLevel::Debug
                             : transfer ? engine::LogLevel::Error
                                        : engine::LogLevel::Info);
    if (transfer) {
        const bool importing = importOption->count() > 0;
        return TransferProgress(dataDir, importing, importing ? importFile : exportFile);
    }

    engine::EngineConfig config;
    config.backend = headless ? engine::BackendType::Headless : engine::BackendType::Sdl;
    config.dataDir = dataDir;
    config.renderer = engine::ParseRendererKind(renderer).value_or(engine::RendererKind::Auto);
    std::string error;
    // The advertising layer and the table outlive the engine: the layer's callbacks point into the
    // facade, and the card views hold the game's cards until the scene is gone.
    std::unique_ptr<QX::AdsManager> ads;
    std::unique_ptr<brimlow::TableGame> table;
    auto engine = engine::Engine::Create(config, &error);
    if (!engine) {
        std::fprintf(stderr, "solitaire: cannot open a window: %s; set DISPLAY or use --headless\n",
                     error.c_str());
        return 1;
    }
    // Before the table, so that its pause keeps the window's place ahead of the game's save.
    brimlow::DesktopWindow& window =
        engine->GetScene().CreateObject("DesktopWindow").AddComponent<brimlow::DesktopWindow>();
    engine::Object& canvas = brimlow::BuildTableScene(*engine);
    brimlow::TableGame::Options tableOptions;
    if (!noAds) {
        // A headless run keeps its reminders off the desktop.
        ads = std::make_unique<QX::AdsManager>(QX::AdsManager::Options{.desktopNotifications = !headless});
        tableOptions.ads = ads.get();
    }
    table = std::make_unique<brimlow::TableGame>(*engine, canvas, tableOptions);
    // The settings are read now: the window opens where it was left, on the felt, at once.
    window.Place();
    brimlow::ShowFelt(*engine);
    brimlow::UIController& screens = brimlow::PresentTable(*engine, canvas, *table);
    brimlow::WarnWhenSavesFail(*engine, "solitaire");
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
