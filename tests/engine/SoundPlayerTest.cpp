// SPDX-License-Identifier: MIT
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "engine/Log.h"
#include "engine/Sound.h"

namespace {

using engine::MixerSoundPlayer;

// Checks two players behind the sound interface: one that only records the paths it is given, and
// one that opens an audio device and caches sound files found below a folder. The mixer tests
// share a fixture that writes a small WAV file into a temporary folder and collects log lines, so
// they judge the player by its open state, its cache count and what it logged. Requests made
// before opening, during a background open and after closing are told apart by those figures.
TEST(RecordingSoundPlayer, RemembersEveryPlayInOrder) {
    engine::RecordingSoundPlayer player;
    engine::SoundPlayer& asInterface = player;
    asInterface.Play("Sound/a.wav");
    asInterface.Play("Sound/b.wav");
    asInterface.Play("Sound/a.wav");
    EXPECT_EQ(player.Played(), (std::vector<std::string>{"Sound/a.wav", "Sound/b.wav", "Sound/a.wav"}));
    player.Clear();
    EXPECT_TRUE(player.Played().empty());
}

// A short 16-bit mono PCM file.
void WriteWav(const std::filesystem::path& path) {
    const uint32_t rate = 22050;
    const uint32_t samples = 2205;
    std::vector<int16_t> data(samples);
    // A sawtooth with a period of 50 samples, 441 Hz at this rate, running from -15000 to 49 * 600
    // - 15000 = 14400. The subtraction is unsigned and wraps below zero; the cast to 16 bits
    // brings the negative value back.
    for (uint32_t i = 0; i < samples; ++i) data[i] = static_cast<int16_t>((i % 50) * 600 - 15000);
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36, so 4446 with 4410 bytes of samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(data.data()), dataBytes);
}

class MixerSoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dummy driver needs no sound card, so this runs on any machine.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
        std::filesystem::create_directories(dir / "Sound");
        WriteWav(dir / "Sound" / "tap.wav");
    }
    // The sink captures the fixture, so it has to be gone before the fixture is destroyed.
    void TearDown() override { engine::Log::SetSink(nullptr); }

    testsupport::TempDir dir;
    std::vector<std::string> logged;
};

TEST_F(MixerSoundPlayerTest, StaysSilentUntilOpened) {
    MixerSoundPlayer player(dir.path);
    player.Play("Sound/tap.wav");
    player.Play("Sound/missing.wav");
    EXPECT_FALSE(player.IsOpen());
    EXPECT_EQ(player.CachedCount(), 0u);
    EXPECT_TRUE(logged.empty());
}

TEST_F(MixerSoundPlayerTest, CachesChunksAndReportsABadFileOnce) {
    MixerSoundPlayer player(dir.path);
    ASSERT_TRUE(player.Open()) << SDL_GetError();
    for (int i = 0; i < 20; ++i) player.Play("Sound/tap.wav");  // more plays than channels
    EXPECT_EQ(player.CachedCount(), 1u);

    for (const char* bad : {"Sound/missing.wav", "../outside.wav", "/etc/passwd"}) {
        player.Play(bad);
        player.Play(bad);
    }
    EXPECT_EQ(player.CachedCount(), 1u);
    EXPECT_EQ(logged.size(), 3u);  // one line per bad path, not per play

    player.Close();
    EXPECT_FALSE(player.IsOpen());
    player.Play("Sound/tap.wav");
    // Closing empties the cache, and a play on a closed player does not fill it again.
    EXPECT_EQ(player.CachedCount(), 0u);
}

TEST_F(MixerSoundPlayerTest, OpensInTheBackgroundAndKeepsWhatWasAskedMeanwhile) {
    MixerSoundPlayer player(dir.path);
    player.OpenInBackground();
    player.Preload("Sound/tap.wav");
    player.Play("Sound/tap.wav");
    player.Play("Sound/missing.wav");
    // Polls for at most 500 * 10 ms = 5 seconds, so an open that never finishes fails the test
    // instead of hanging it.
    for (int i = 0; i < 500 && !player.IsOpen(); ++i) SDL_Delay(10);
    ASSERT_TRUE(player.IsOpen()) << SDL_GetError();
    // The preload and the play of the same path share one cached sound; the missing file adds
    // none.
    EXPECT_EQ(player.CachedCount(), 1u);
    EXPECT_EQ(logged.size(), 1u);  // the missing file, once

    // Closed while (or before) it opens: it waits for the opener and ends closed.
    player.Close();
    player.OpenInBackground();
    player.Close();
    EXPECT_FALSE(player.IsOpen());
    EXPECT_EQ(player.CachedCount(), 0u);
}

}  // namespace
