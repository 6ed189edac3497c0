// SPDX-License-Identifier: MIT
// asset_baker: writes the generated pictures and sounds into a resources folder.
#include <CLI/CLI.hpp>
#include <chrono>
#include <functional>
#include <future>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "Backgrounds.h"
#include "CardArt.h"
#include "PromoArt.h"
#include "Sounds.h"
#include "TablePieces.h"

// Parses five required paths, then runs every baking step on its own thread and turns their
// results into one exit code. Each step is a named callable that returns success; its future sits
// at the same index as its entry in the step list, which is how a failure is matched to a name.
// The threads share the standard output, guarded by a mutex, and a common start time.
int main(int argc, char** argv) {
    CLI::App app{"Bakes card art, table pieces, backgrounds and sounds"};
    std::string out, decks, iconFont, iconCodepoints, labelFont;
    app.add_option("--out", out, "resources folder to write into")->required();
    app.add_option("--decks", decks, "folder of the SVG card decks")->required();
    app.add_option("--icon-font", iconFont, "icon font file")->required();
    app.add_option("--icon-codepoints", iconCodepoints, "icon name to codepoint map")->required();
    app.add_option("--label-font", labelFont, "font for marks drawn on table pieces")->required();
    CLI11_PARSE(app, argc, argv);

    using namespace brimlow::bake;
    struct Step {
        const char* name;
        std::function<bool()> run;
    };
    std::vector<Step> steps = {
        {"card art", [&] { return BakeCardArt(decks, out); }},
        {"backgrounds", [&] { return BakeBackgrounds(out); }},
        {"table pieces",
         [&] {
             return BakeTablePieces({iconFont, iconCodepoints, labelFont}, out);
         }},
        {"sounds", [&] { return BakeSounds(out); }},
        {"promotion pictures", [&] { return BakePromoArt(iconFont, iconCodepoints, labelFont, out); }},
    };
    // The steps write disjoint files, so they run side by side.
    auto start = std::chrono::steady_clock::now();
    std::vector<std::future<bool>> results;
    std::mutex printing;
    for (const Step& step : steps) {
        // The async policy forces a thread per step; the default policy could defer the work until
        // get(). The step is captured by reference, so the list must not change while threads run.
        results.push_back(std::async(std::launch::async, [&step, &printing, start] {
            bool ok = step.run();
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                            start);
            // Taken after the step has run, so the lock keeps each report line whole without
            // making the steps wait for one another's work.
            std::lock_guard<std::mutex> lock(printing);
            std::cout << "asset_baker: " << step.name << (ok ? " done after " : " failed after ")
                      << ms.count() << " ms\n";
            return ok;
        }));
    }
    bool ok = true;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Every future is collected even after a failure, so all failed steps are named and none
        // is still running when the total time is printed.
        if (!results[i].get()) {
            std::cerr << "asset_baker: " << steps[i].name << " failed\n";
            ok = false;
        }
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::cout << "asset_baker: " << (ok ? "baked" : "failed") << " in " << ms.count() << " ms\n";
    return ok ? 0 : 1;
}
