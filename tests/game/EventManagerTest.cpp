// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/EventManager.h"
#include "game/MsgType.h"

using brimlow::EventManager;
using brimlow::MsgType;

namespace {

// Checks the static EventManager on top of a real engine: listeners are added, messages posted,
// and both the handler calls and the log lines are compared. The fixture builds a new engine for
// each test, on virtual time and a temporary data directory, and collects the log through a sink.
// The small types declared first are payloads that differ in how they can be turned into text for
// the log.
struct Score {
    int points;
    std::string ToString() const { return "score " + std::to_string(points); }
};

// Has no ToString, so a message carrying it is logged with nothing after "data : ".
struct Opaque {
    int x;
};

// An enum payload is logged as its number, so NoMoreMove must appear as 1.
enum class Style { MagicWand = 0, NoMoreMove = 1 };

class EventManagerTest : public ::testing::Test {
protected:
    // The sink is installed before the engine is built, so lines logged during construction are
    // collected too. The directory and the line store are members and already exist when this body
    // runs.
    EventManagerTest() {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(mutex);
            lines.emplace_back(line);
        });
        engine::EngineConfig config;
        config.virtualTime = true;
        config.dataDir = dataDir.path.string();
        engine = std::make_unique<engine::Engine>(config);
    }
    // The engine goes first, while the sink, the line store and the directory still exist, so
    // anything it logs on the way down has somewhere to go. The sink captures this object and must
    // be removed before the object is gone.
    ~EventManagerTest() override {
        engine.reset();
        engine::Log::SetSink(nullptr);
    }

    // Compares whole lines, so a prefix or a different data text does not count. Lines pile up for
    // the length of one test.
    bool Logged(const std::string& line) {
        std::lock_guard lock(mutex);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::mutex mutex;
    std::vector<std::string> lines;
    testsupport::TempDir dataDir{"event-manager-test"};
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace

TEST_F(EventManagerTest, PostReachesHandlersAtOnceWithTheData) {
    std::vector<std::string> seen;
    // The cast names the exact stored type: std::any_cast throws std::bad_any_cast when the
    // payload is held as anything else.
    EventManager::AddListener(MsgType::UI_ShowToast, [&](const engine::Message& m) {
        seen.push_back(m.name + ":" + std::any_cast<std::string>(m.data));
    });
    EventManager::AddListener(MsgType::Game_CanAutoComplete, [&](const engine::Message& m) {
        seen.push_back(m.name + ":" + (std::any_cast<bool>(m.data) ? "yes" : "no"));
    });
    EXPECT_TRUE(Logged("AddListener : UI_ShowToast"));

    // The handler above asks for a std::string, so the literal has to be stored as one and not as
    // a const char pointer.
    EventManager::PostMessageData(MsgType::UI_ShowToast, "No move found");  // a literal
    EventManager::PostMessageData(MsgType::Game_CanAutoComplete, false);
    // Nothing runs the engine between the posts and this check, so the handlers must have been
    // called inside PostMessageData itself, in posting order.
    EXPECT_EQ(seen, (std::vector<std::string>{"UI_ShowToast:No move found", "Game_CanAutoComplete:no"}));

    bool noData = false;
    EventManager::AddListener(MsgType::UI_ShowDaily,
                              [&](const engine::Message& m) { noData = !m.data.has_value(); });
    // A null pointer is delivered as an empty std::any, so handlers test has_value() instead of
    // casting.
    EventManager::PostMessageData(MsgType::UI_ShowDaily, nullptr);  // "none"
    EXPECT_TRUE(noData);
}

// Each payload kind has its own text form: a bool becomes True, an enum its number, a type with
// ToString its result. Values already wrapped in std::any are unwrapped first, so std::any(7)
// shows 7. An empty std::any, a null pointer and a type without a text form leave the data part
// blank, but the " , data : " label stays, unlike in a plain PostMessage.
TEST_F(EventManagerTest, LogLineShowsTheDataTextForm) {
    struct Case {
        std::function<void()> post;
        const char* line;
    };
    const Case cases[] = {
        {[] { EventManager::PostMessage(MsgType::Game_Hint); }, "PostMessage : Game_Hint"},
        {[] { EventManager::PostMessageData(MsgType::Game_Undo, std::any{}); },
         "PostMessage : Game_Undo , data : "},
        {[] { EventManager::PostMessageData(MsgType::Game_MagicUse, true); },
         "PostMessage : Game_MagicUse , data : True"},
        {[] { EventManager::PostMessageData(MsgType::Game_NoMoreMove, Style::NoMoreMove); },
         "PostMessage : Game_NoMoreMove , data : 1"},
        {[] { EventManager::PostMessageData(MsgType::UI_ShowGameComplete, Score{120}); },
         "PostMessage : UI_ShowGameComplete , data : score 120"},
        {[] { EventManager::PostMessageData(MsgType::UI_ShowDaily, Opaque{3}); },
         "PostMessage : UI_ShowDaily , data : "},
        {[] { EventManager::PostMessageData(MsgType::UI_ReceiveReward, std::any(7)); },
         "PostMessage : UI_ReceiveReward , data : 7"},
        {[] { EventManager::PostMessageData(MsgType::UI_ShowToast, std::any(std::string("hi"))); },
         "PostMessage : UI_ShowToast , data : hi"},
        {[] { EventManager::PostMessageData(MsgType::UI_ShowDaily, nullptr); },
         "PostMessage : UI_ShowDaily , data : "},
        {[] { EventManager::PostMessageData(MsgType::UI_ShowToast, static_cast<const char*>(nullptr)); },
         "PostMessage : UI_ShowToast , data : "},
    };
    for (const Case& c : cases) {
        c.post();  // nobody listens: logged, nothing else
        EXPECT_TRUE(Logged(c.line)) << c.line;
    }
}

// Messages are matched by the string value of the constant, which here differs from the constant's
// name. Of the three posts the first two carry "UI_StopHint" and reach the listener; the third
// carries the name and does not, hence 2.
TEST_F(EventManagerTest, ForceStopHintIsPostedUnderItsValue) {
    EXPECT_EQ(MsgType::UI_ForceStopHint, "UI_StopHint");
    EXPECT_EQ(MsgType::Game_NewGame, "Game_NewGame");
    int calls = 0;
    EventManager::AddListener(MsgType::UI_ForceStopHint, [&](const engine::Message&) { ++calls; });
    EventManager::PostMessage("UI_StopHint");
    EventManager::PostMessage(MsgType::UI_ForceStopHint);
    EventManager::PostMessage("UI_ForceStopHint");  // the field's name is not the message
    EXPECT_EQ(calls, 2);
}

TEST_F(EventManagerTest, RemovedAndClearedListenersHearNothing) {
    int a = 0, b = 0;
    // The returned id is what RemoveListener needs, together with the message name, to find this
    // one handler again.
    const auto id = EventManager::AddListener(MsgType::UI_ShowMenu, [&](const engine::Message&) { ++a; });
    EventManager::AddListener(MsgType::UI_ShowTheme, [&](const engine::Message&) { ++b; });
    EventManager::RemoveListener(MsgType::UI_ShowMenu, id);
    EXPECT_TRUE(Logged("RemoveListener : UI_ShowMenu"));
    EventManager::PostMessage(MsgType::UI_ShowMenu);
    // Clearing takes no name or id, so it must also drop the UI_ShowTheme handler, which was never
    // removed singly.
    EventManager::ClearListeners();
    EventManager::PostMessage(MsgType::UI_ShowTheme);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}
