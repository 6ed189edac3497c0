// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "view/DesktopShortcuts.h"

namespace brimlow {
namespace {

// Drives one DesktopShortcuts component on a headless engine with injected keys and watches its
// two outputs: messages caught by EventManager listeners and calls of the newGame callback. A
// table of cases pairs keys and modifiers with the expected result. After that the tableCovered
// callback blocks and frees the keys, and finally newGame is emptied.
TEST(DesktopShortcutsTest, KeysPostTheMessagesOfTheirButtons) {
    engine::Log::SetEnabled(false);
    engine::Engine engine(engine::EngineConfig::Headless(72, 128));
    std::vector<std::string> posted;
    for (std::string_view name : {MsgType::Game_Undo, MsgType::Game_Hint})
        EventManager::AddListener(name, [&](const engine::Message& m) { posted.push_back(m.name); });
    auto& keys = engine.GetScene().CreateObject("Keys").AddComponent<DesktopShortcuts>();
    int newGames = 0;
    keys.newGame = [&] { ++newGames; };

    struct Case {
        engine::Key key;
        std::uint8_t mods;
        std::vector<std::string> messages;
        int newGames;
    };
    const Case cases[] = {
        {engine::Key::Z, engine::KEYMOD_CTRL, {"Game_Undo"}, 0},
        {engine::Key::Z, engine::KEYMOD_NONE, {}, 0},
        {engine::Key::H, engine::KEYMOD_NONE, {"Game_Hint"}, 0},
        {engine::Key::H, engine::KEYMOD_CTRL, {}, 0},
        {engine::Key::N, engine::KEYMOD_NONE, {}, 1},
        {engine::Key::Q, engine::KEYMOD_NONE, {}, 0},
    };
    for (const Case& c : cases) {
        // Both records start over for each case, so Q can expect 0 new games although N has just
        // raised the count to 1 on the same component.
        posted.clear();
        newGames = 0;
        engine.GetInput().InjectKey(c.key, c.mods);
        engine.StepFrames(2);
        EXPECT_EQ(posted, c.messages) << static_cast<int>(c.key) << " mods " << int{c.mods};
        EXPECT_EQ(newGames, c.newGames) << static_cast<int>(c.key);
    }
    // Covered by a dialog, the table takes no key.
    bool covered = true;
    // Captures covered by reference, so setting it to false further down frees the keys without
    // wiring the callback again.
    keys.tableCovered = [&] { return covered; };
    posted.clear();
    newGames = 0;
    for (engine::Key key : {engine::Key::H, engine::Key::N}) engine.GetInput().InjectKey(key);
    engine.GetInput().InjectKey(engine::Key::Z, engine::KEYMOD_CTRL);
    engine.StepFrames(2);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(newGames, 0);
    covered = false;
    engine.GetInput().InjectKey(engine::Key::H);
    engine.StepFrames(2);
    // Exactly one hint: the H injected while covered was dropped, not kept until the table was
    // free.
    EXPECT_EQ(posted, std::vector<std::string>{"Game_Hint"});

    keys.newGame = nullptr;
    engine.GetInput().InjectKey(engine::Key::N);
    engine.StepFrames(1);  // nothing wired: nothing happens
}

}  // namespace
}  // namespace brimlow
