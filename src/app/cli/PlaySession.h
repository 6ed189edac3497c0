// SPDX-License-Identifier: MIT
#pragma once

// One `solitaire-cli play` run: the real table scene on the headless engine with virtual time,
// driven by one JSON operation per line and answering one JSON line each. Sections: options,
// PlaySession (operations, scene lifetime, settling). The operations on the screens (buttons,
// dialogs, the back key, settings, screenshots) are in PlaySessionScreens.cpp.

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace QX {
class AdsManager;
}

namespace brimlow {

class Klondike;
class KlondikeManager;
class BackKeyRecorder;
class TableGame;
class UIController;

struct PlayOptions {
    std::string dataDir;                       // empty: the platform's data folder
    std::optional<std::uint64_t> shuffleSeed;  // reproducible shuffles
    bool ads = false;                          // start the advertising layer
};

class PlaySession {
public:
    // The longest a single operation may let the table play by itself (virtual seconds).
    static constexpr double SETTLE_LIMIT = 120;
    static constexpr double WAIT_LIMIT = 86400;
    // The longest `winnable` may wait for the solver, and `rewind` for its search (real seconds).
    static constexpr double WINNABLE_LIMIT = 600;
    static constexpr double REWIND_LIMIT = 600;
    // How long `hint` waits for the solver's verdict on the table (real seconds).
    static constexpr double HINT_WAIT = 10;

    explicit PlaySession(PlayOptions options);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Runs one line; never throws. The answer is one line of compact JSON without the newline.
    std::string Handle(std::string_view line);

private:
    // Ordered: answers list their fields in the order the protocol gives them.
    using Json = nlohmann::ordered_json;

    void Launch();
    void Teardown();
    // Frames until the set-up is done, no card view is busy and nothing plays by itself.
    void Settle();
    // Looks the operation up in the table and runs it.
    Json Run(const Json& request);

    // The operations, one per "op" name; each reads its own fields from the request.
    using Operation = Json (PlaySession::*)(const Json& request);
    static const std::map<std::string_view, Operation>& Operations();
    Json Deal(const Json& request);
    Json New(const Json& request);
    Json Stock(const Json& request);
    Json Tap(const Json& request);
    Json Drag(const Json& request);
    Json Undo(const Json& request);
    Json Hint(const Json& request);
    Json WinnableNow(const Json& request);
    Json Rewind(const Json& request);
    Json AutoComplete(const Json& request);
    Json Magic(const Json& request);
    Json State(const Json& request);
    Json Wait(const Json& request);
    Json Pause(const Json& request);
    Json Resume(const Json& request);
    Json Restart(const Json& request);
    Json ExportProgress(const Json& request);
    Json ImportProgress(const Json& request);
    Json Ads(const Json& request);
    Json AdClose(const Json& request);

    // --- the screens ---
    Json Ui(const Json& request);
    Json Press(const Json& request);
    Json Back(const Json& request);
    Json Settings(const Json& request);
    Json Screenshot(const Json& request);
    // The daily calendar as it shows (PlaySessionDaily.cpp).
    Json DailyView(const Json& request);
    // Settle, then frames until no dialog, tween or UI queue moves.
    void SettleScreens();
    // The buttons and toggles a press at their centre reaches now, in drawing order.
    std::vector<engine::Object*> PressableButtons() const;
    // The object names from the canvas down, joined by "/".
    static std::string PathOf(const engine::Object& object);
    Json Key(const Json& request);
    Json Cursor(const Json& request);

    // A screen point where a press reaches this card and no other: on the screen, off the stock,
    // and hit on the card's own view. None when there is no such point (hidden, covered where it
    // shows, off screen, or a face-down card whose press would pick up the cards above it).
    std::optional<engine::Vec2> PressPoint(int cardId) const;
    // Won games take no more play until the next deal or replay.
    bool Won() const;
    Klondike& Game() const;
    KlondikeManager& Manager() const;

    PlayOptions options;
    // The advertising layer and the table outlive the engine: the layer's callbacks point into
    // the facade, and the card views hold the table's cards.
    std::unique_ptr<QX::AdsManager> ads;
    std::unique_ptr<TableGame> table;
    std::unique_ptr<engine::Engine> engine;
    UIController* screens = nullptr;
    // Stands between the table's controller and the screens to keep what the back key did.
    std::unique_ptr<BackKeyRecorder> backKeys;
};

}  // namespace brimlow
