// SPDX-License-Identifier: MIT
// The screens in the presented table: the bar's buttons post what the desktop keys post, and the
// keys are quiet while a dialog covers the table.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <any>
#include <string>
#include <vector>

#include "PresentedScene.h"
#include "control/GameStart.h"
#include "data/I18NManager.h"
#include "data/SettingManager.h"
#include "engine/PrefStore.h"
#include "engine/Text.h"
#include "ui/screens/UIMessageDialog.h"
#include "engine/MessageDispatcher.h"
#include "game/EventManager.h"
#include "game/MsgType.h"

namespace {

using brimlow::EventManager;
using brimlow::MsgType;

class TableScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        scene = std::make_unique<apptest::PresentedScene>();
        for (std::string_view name : {MsgType::Game_NewGame, MsgType::Game_Hint, MsgType::Game_Undo})
            EventManager::AddListener(name,
                                      [this](const engine::Message& m) { posted.push_back(Describe(m)); });
    }
    void TearDown() override {
        scene.reset();
        engine::Log::SetEnabled(true);
    }

    // The message with what its data says (a new game's mode and draw).
    static std::string Describe(const engine::Message& m) {
        if (const auto* start = std::any_cast<brimlow::GameStart>(&m.data))
            return m.name + " " + std::string(brimlow::GameModeName(start->mode)) +
                   (start->isDraw3 ? " draw3" : " draw1");
        return m.name;
    }

    std::vector<std::string> Key(engine::Key key, std::uint8_t mods = engine::KEYMOD_NONE) {
        posted.clear();
        scene->engine->GetInput().InjectKey(key, mods);
        scene->engine->StepFrames(1);
        scene->Settle();
        return posted;
    }
    std::vector<std::string> Button(const std::string& name) {
        posted.clear();
        scene->Tap("Canvas/UIBottom/Pannel/Buttons/" + name);
        return posted;
    }

    std::unique_ptr<apptest::PresentedScene> scene;
    std::vector<std::string> posted;
};

TEST_F(TableScreensTest, TheBarsButtonsPostWhatTheKeysPost) {
    brimlow::SettingManager::Instance()->SetDraw3(true);
    struct Case {
        engine::Key key;
        std::uint8_t mods;
        const char* button;
    };
    const Case cases[] = {{engine::Key::N, engine::KEYMOD_NONE, "NewGame"},
                          {engine::Key::H, engine::KEYMOD_NONE, "Hint"},
                          {engine::Key::Z, engine::KEYMOD_CTRL, "Undo"}};
    for (const Case& c : cases) {
        const std::vector<std::string> byKey = Key(c.key, c.mods);
        ASSERT_EQ(byKey.size(), 1u) << c.button;
        EXPECT_EQ(Button(c.button), byKey) << c.button;
    }
    EXPECT_EQ(Key(engine::Key::N), std::vector<std::string>{"Game_NewGame Random draw3"});
}

TEST_F(TableScreensTest, TheKeysAreQuietWhileADialogCoversTheTable) {
    EventManager::PostMessage(MsgType::UI_ShowMenu);
    scene->Settle();
    ASSERT_TRUE(scene->screens->IsTableCovered());
    EXPECT_TRUE(Key(engine::Key::N).empty());
    EXPECT_TRUE(Key(engine::Key::H).empty());
    // Escape, the back key, closes the menu; then the keys act again.
    Key(engine::Key::Escape);
    EXPECT_FALSE(scene->screens->IsTableCovered());
    EXPECT_EQ(Key(engine::Key::H), std::vector<std::string>{"Game_Hint"});
}

}  // namespace

namespace {

// A full disk for the rest of the scope, as a limit of one byte on the size of files written;
// the signal such writes raise is ignored, so the writes fail.
class FullDisk {
public:
    FullDisk() {
        oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &roomy);
        rlimit full = roomy;
        full.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &roomy);
        std::signal(SIGXFSZ, oldSignal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit roomy{};
    void (*oldSignal)(int) = SIG_DFL;
};

}  // namespace

TEST_F(TableScreensTest, ASaveThatFailsMidGameIsShownToThePlayerOnceUntilOneSucceeds) {
    brimlow::WarnWhenSavesFail(*scene->engine, "test");
    auto notices = [&] {
        int open = 0;
        for (auto* box : scene->engine->GetScene().FindObjectsOfType<brimlow::UIMessageDialog>())
            open += box->contentText != nullptr && box->contentText->text ==
                                                       brimlow::I18NManager::Instance()->Localize("save.failed");
        return open;
    };
    brimlow::Klondike& game = scene->table->Game();
    auto playAndSettle = [&] {
        ASSERT_NE(game.PressStock(), 0);
        scene->Settle();
    };
    {
        FullDisk full;
        playAndSettle();  // the table after the move is written, and fails
        playAndSettle();
    }
    EXPECT_EQ(notices(), 1);
    // The values waited: the next save writes them, and a later failure is shown again.
    playAndSettle();
    EXPECT_EQ(scene->engine->GetPrefs().HasUnsavedChanges(), false);
    {
        FullDisk full;
        playAndSettle();
    }
    EXPECT_EQ(notices(), 2);
}
