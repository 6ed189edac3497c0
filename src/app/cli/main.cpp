// SPDX-License-Identifier: MIT
// solitaire-cli: the game's table scene without a window, for automation, replays and bug reports.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/cli/PlaySession.h"
#include "engine/Log.h"

#ifndef SOLITAIRE_VERSION
// Holds a conversation with one PlaySession over standard input and output: each line goes to
// Handle, and its answer is written before the next line is read. The command line only chooses
// how the session starts, and `version` prints and exits without creating one. The session lives
// across all lines, so operations build on each other until the input ends.
#define SOLITAIRE_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    CLI::App cli{
        "solitaire-cli: play Klondike on the headless table with virtual time.\n"
        "`play` reads one JSON operation per line on standard input and answers each with one\n"
        "JSON line, e.g. {\"op\":\"new\",\"mode\":\"Winnable\"}, {\"op\":\"stock\"}, "
        "{\"op\":\"tap\",\"card\":12},\n"
        "{\"op\":\"drag\",\"card\":12,\"to\":7}, {\"op\":\"undo\"}, {\"op\":\"hint\"}, "
        "{\"op\":\"autocomplete\"},\n"
        "{\"op\":\"magic\",\"free\":false}, {\"op\":\"state\"}, {\"op\":\"wait\",\"seconds\":2},\n"
        "{\"op\":\"deal\",\"order\":[52 ids],\"draw3\":false}, pause, resume, restart,\n"
        "{\"op\":\"export\",\"file\":PATH}, {\"op\":\"import\",\"file\":PATH}, {\"op\":\"ads\"}, {\"op\":\"adclose\"} (with --ads);\n"
        "the screens: {\"op\":\"ui\"}, {\"op\":\"press\",\"button\":PATH}, {\"op\":\"back\"}, "
        "{\"op\":\"settings\"},\n{\"op\":\"screenshot\",\"file\":\"shot.png\"}, {\"op\":\"daily\"} (what the daily calendar shows)."};
    cli.require_subcommand(1);

    CLI::App* play = cli.add_subcommand("play", "Run the table, driven by JSON lines on standard input");
    std::string dataDir;
    std::uint64_t seed = 0;
    bool log = false;
    play->add_option("--data-dir", dataDir, "Folder for the player's data (default: the platform's)");
    CLI::Option* seedOption =
        play->add_option("--seed", seed, "Seed every shuffle from this number, for reproducible runs");
    play->add_flag("--log", log, "Write the game's log to standard error");
    bool ads = false;
    play->add_flag("--ads", ads, "Start the advertising layer (stand-in networks, analytics, reminders)");

    cli.add_subcommand("version", "Print the version");
    // The macro returns from main itself on --help or bad arguments, so nothing below runs then.
    CLI11_PARSE(cli, argc, argv);

    if (cli.got_subcommand("version")) {
        std::printf("solitaire-cli %s\n", SOLITAIRE_VERSION);
        return 0;
    }

    engine::Log::SetEnabled(log);
    brimlow::PlayOptions options;
    options.dataDir = dataDir;
    // Asked by count, not by value, as 0 is a seed too: `--seed 0` fixes the shuffles, while no
    // --seed leaves shuffleSeed empty.
    if (seedOption->count() > 0) options.shuffleSeed = seed;
    options.ads = ads;
    brimlow::PlaySession session(options);
    std::string line;
    while (std::getline(std::cin, line)) {
        // getline removes only the newline, so input with CRLF endings would keep a '\r'.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Flushed each time, as a caller on a pipe may wait for this answer before sending its
        // next operation.
        std::cout << session.Handle(line) << '\n' << std::flush;
    }
    return 0;
}
