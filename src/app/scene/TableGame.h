// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace brimlow {

class AdsFacade;
class DealSource;
class KeyboardCursor;
class Klondike;
class KlondikeManager;
class LevelDeals;
class ScreenControl;
class SeededRandom;
class TableView;

// The table of the game scene, shared by the window and the command-line driver: the table root
// with its views, the levels database, the game and its controller, and the ad canvas above the
// table that the controller hands to the ad facade. Build it under the scene's canvas right after
// the engine; it must be destroyed after the engine, because the card views hold the game's cards.
class TableGame {
public:
    struct Options {
        // Seeds every shuffle in turn (reproducible runs); none: the clock seeds them.
        std::optional<std::uint64_t> shuffleSeed;
        AdsFacade* ads = nullptr;          // borrowed; null: no advertising layer
        ScreenControl* screens = nullptr;  // borrowed; null: no screens
        DealSource* deals = nullptr;       // borrowed; null: the levels database
    };

    TableGame(engine::Engine& engine, engine::Object& canvas, const Options& options);
    ~TableGame();
    TableGame(const TableGame&) = delete;
    TableGame& operator=(const TableGame&) = delete;

    KlondikeManager& Manager() const { return *manager; }
    Klondike& Game() const { return *game; }
    TableView& Views() const { return *views; }
    // The keyboard's cursor over the table (arrows, Space, Enter, Period, Escape).
    KeyboardCursor& Cursor() const { return *cursor; }
    engine::Object& Root() const { return *root; }
    // A root canvas drawn after the table's: the advertising layer's container.
    engine::Object& AdCanvas() const { return *adCanvas; }

    static constexpr const char* LEVELS_DATABASE = "levels.db";

private:
    std::unique_ptr<Klondike> game;
    std::unique_ptr<LevelDeals> deals;
    std::unique_ptr<SeededRandom> shuffleRandom;
    engine::Object* root = nullptr;
    engine::Object* adCanvas = nullptr;
    TableView* views = nullptr;
    KeyboardCursor* cursor = nullptr;
    KlondikeManager* manager = nullptr;
};

}  // namespace brimlow
