// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;
struct SDL_Thread;

namespace engine {

// Plays short sound effects by resource path, e.g. "Sound/card_error-wav.wav" (below the
// resources root). Several may sound at once. Main thread only.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(std::string_view resourcePath) = 0;
    // Loads ahead of the first Play; optional.
    virtual void Preload(std::string_view resourcePath) { (void)resourcePath; }
};

// Headless: remembers what was played, in order.
class RecordingSoundPlayer : public SoundPlayer {
public:
    void Play(std::string_view resourcePath) override { played.emplace_back(resourcePath); }
    const std::vector<std::string>& Played() const { return played; }
    void Clear() { played.clear(); }

private:
    std::vector<std::string> played;
};

// SDL_mixer. Silent until Open() succeeds (the window backend calls it); chunks are loaded
// once and cached by path; a file that cannot be loaded is logged once and then ignored.
// Safe to call from the main thread while OpenInBackground is at work.
class MixerSoundPlayer : public SoundPlayer {
public:
    static constexpr int CHANNELS = 16;
    // Small buffer: an effect should start within a few milliseconds of the tap.
    static constexpr int BUFFER_SAMPLES = 512;

    explicit MixerSoundPlayer(std::filesystem::path resourcesRoot);
    ~MixerSoundPlayer() override;
    MixerSoundPlayer(const MixerSoundPlayer&) = delete;
    MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

    // Opens the audio device; false (logged) leaves the player silent.
    bool Open();
    // Opens it on a thread of its own: finding the device can take a tenth of a second, which
    // the first frame should not wait for. Sounds preloaded or played meanwhile are loaded and
    // played as soon as it is open.
    void OpenInBackground();
    // Waits for a background opening, then closes the device.
    void Close();
    bool IsOpen() const;

    void Play(std::string_view resourcePath) override;
    void Preload(std::string_view resourcePath) override;

    std::size_t CachedCount() const {
        std::lock_guard lock(mutex);
        return chunks.size();
    }

private:
    static bool OpenDevice();
    void FinishOpening(bool opened);
    Mix_Chunk* Load(std::string_view resourcePath);

    std::filesystem::path root;
    mutable std::mutex mutex;      // guards everything below
    SDL_Thread* opener = nullptr;  // an SDL thread, which frees SDL's per-thread state on exit
    bool opening = false;
    std::vector<std::string> waitingPreloads, waitingPlays;
    bool open = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;
    std::set<std::string, std::less<>> failed;
};

}  // namespace engine
