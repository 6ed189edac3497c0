// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "data/SettingManager.h"
#include "data/SoundManager.h"
#include "engine/Engine.h"
#include "engine/Sound.h"

namespace brimlow {
namespace {

namespace fs = std::filesystem;

// Records preloads as well as plays.
class ProbePlayer : public engine::RecordingSoundPlayer {
public:
    // Only notes the path and does not pass the call on, so preloads stay apart from the plays
    // that the base class records.
    void Preload(std::string_view resourcePath) override { preloaded.emplace_back(resourcePath); }
    std::vector<std::string> preloaded;
};

// Sets up a real engine with a probe in place of its sound output. SetUp initialises the settings
// but leaves SoundManager's Init to each test, because what happens before it is tested too.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dataDir.path.empty());
        engine::EngineConfig config;
        config.dataDir = dataDir.path.string();
        engine = std::make_unique<engine::Engine>(config);
        ASSERT_TRUE(engine->IsOk()) << engine->Error();
        auto player = std::make_unique<ProbePlayer>();
        // The pointer is taken before the move, which leaves player empty. The engine owns the
        // probe from then on, so recorder and Played() can be used only until TearDown destroys
        // the engine.
        recorder = player.get();
        engine->SetSoundPlayer(std::move(player));
        settings = SettingManager::Instance();
        ASSERT_NE(settings, nullptr);
        settings->Init();
        sounds = SoundManager::Instance();
        ASSERT_NE(sounds, nullptr);
    }
    void TearDown() override {
        engine.reset();
    }
    const std::vector<std::string>& Played() const { return recorder->Played(); }

    // Declared before the engine so that the folder is destroyed after it.
    testsupport::TempDir dataDir{"sound-test"};
    std::unique_ptr<engine::Engine> engine;
    ProbePlayer* recorder = nullptr;
    SettingManager* settings = nullptr;
    SoundManager* sounds = nullptr;
};

TEST_F(SoundManagerTest, PlaysEachCatalogueSoundFromTheSoundFolder) {
    sounds->Init();
    ASSERT_EQ(sounds->audioFileList.size(), 17u);
    std::vector<std::string> expected;
    // The expected paths are built from the manager's own list, so a misspelled entry would pass
    // this loop; the literal paths below guard against that.
    for (const auto& name : sounds->audioFileList) {
        sounds->PlaySound(name);
        expected.push_back("Sound/" + name + ".wav");
    }
    EXPECT_EQ(Played(), expected);
    // Spot checks of names whose spelling is easy to get wrong.
    EXPECT_EQ(expected.front(), "Sound/achievement.wav");
    // ".wav" is added even to a name that already ends in "-wav".
    EXPECT_EQ(SoundManager::PathOf(SoundRes::card_error), "Sound/card_error-wav.wav");
    EXPECT_EQ(SoundManager::PathOf(SoundRes::card_fireworks), "Sound/card-fireworks.wav");
    EXPECT_EQ(SoundManager::PathOf(SoundRes::reward), "Sound/Reward.wav");
}

TEST_F(SoundManagerTest, SilentWhileTheSoundSettingIsOff) {
    sounds->Init();
    settings->SetSound(false);
    sounds->PlaySound(SoundRes::victory);
    sounds->PlaySound(SoundRes::place_card);
    EXPECT_TRUE(Played().empty());
    // The setting is looked up on each play, so switching it back takes effect without another
    // Init. Only the later play is heard: the muted ones are dropped, not kept for later.
    settings->SetSound(true);
    sounds->PlaySound(SoundRes::victory);
    EXPECT_EQ(Played(), std::vector<std::string>{"Sound/victory-wav.wav"});
}

TEST_F(SoundManagerTest, NamesOutsideTheCatalogueAndPlaysBeforeInitAreIgnored) {
    sounds->PlaySound(SoundRes::undo);  // before Init: the list is empty
    sounds->Init();
    // A name has to match an entry exactly. "UNDO" differs in case, "Sound/undo" is a path instead
    // of a name, and the entry for victory is "victory-wav".
    for (const char* name : {"", "victory", "../../secret", "Sound/undo", "UNDO"}) sounds->PlaySound(name);
    EXPECT_TRUE(Played().empty());
    sounds->PlaySound(SoundRes::undo);
    sounds->PlaySound(SoundRes::undo);  // several plays of one sound are all heard
    EXPECT_EQ(Played(), (std::vector<std::string>{"Sound/undo.wav", "Sound/undo.wav"}));
}

TEST_F(SoundManagerTest, InitPreloadsEverySoundOnlyWhileSoundIsOn) {
    sounds->Init();
    ASSERT_EQ(recorder->preloaded.size(), 17u);
    EXPECT_EQ(recorder->preloaded.back(), "Sound/star_collect.wav");

    // Emptied so that the second Init is judged on its own preloads.
    recorder->preloaded.clear();
    settings->SetSound(false);
    sounds->Init();
    EXPECT_TRUE(recorder->preloaded.empty());
    EXPECT_TRUE(Played().empty());
}

}  // namespace
}  // namespace brimlow
