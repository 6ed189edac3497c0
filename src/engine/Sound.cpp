// SPDX-License-Identifier: MIT
#include "engine/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"

namespace engine {
namespace {

// Resource paths are relative and stay below the root.
bool IsResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // Whole components are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

MixerSoundPlayer::MixerSoundPlayer(std::filesystem::path resourcesRoot) : root(std::move(resourcesRoot)) {}

MixerSoundPlayer::~MixerSoundPlayer() {
    Close();
}

bool MixerSoundPlayer::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Sound: no audio device (") + SDL_GetError() + "); sounds stay silent");
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, BUFFER_SAMPLES) != 0) {
        Log::Warning(std::string("Sound: cannot open audio (") + Mix_GetError() + "); sounds stay silent");
        // Undoes the successful init above, so a failed opening leaves no audio subsystem
        // reference behind.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(CHANNELS);
    return true;
}

bool MixerSoundPlayer::Open() {
    std::lock_guard lock(mutex);
    // While a background opening runs this returns false, although the device may open shortly
    // after.
    if (open || opening) return open;
    open = OpenDevice();
    return open;
}

void MixerSoundPlayer::OpenInBackground() {
    std::lock_guard lock(mutex);
    if (open || opening) return;
    opening = true;
    auto run = [](void* self) -> int {
        // OpenDevice touches no members and runs before FinishOpening takes the mutex, so Play and
        // Preload can go on queueing during the slow part.
        static_cast<MixerSoundPlayer*>(self)->FinishOpening(OpenDevice());
        return 0;
    };
    opener = SDL_CreateThread(run, "sound-open", this);
    if (!opener) {
        // No thread could be made, so the device is opened here. The mutex has been held
        // throughout, so nothing has been queued meanwhile.
        opening = false;
        open = OpenDevice();
    }
}

void MixerSoundPlayer::FinishOpening(bool opened) {
    std::lock_guard lock(mutex);
    opening = false;
    // This must be set before the loops, as Load returns nullptr while the player is not open. If
    // opening failed, both queues are therefore simply dropped.
    open = opened;
    for (const std::string& path : waitingPreloads) Load(path);
    for (const std::string& path : waitingPlays)
        if (Mix_Chunk* chunk = Load(path)) Mix_PlayChannel(-1, chunk, 0);
    waitingPreloads.clear();
    waitingPlays.clear();
}

bool MixerSoundPlayer::IsOpen() const {
    std::lock_guard lock(mutex);
    return open;
}

void MixerSoundPlayer::Close() {
    // The wait comes before the lock: the thread needs the mutex in FinishOpening, and holding it
    // here would deadlock.
    if (opener) SDL_WaitThread(opener, nullptr);
    opener = nullptr;
    std::lock_guard lock(mutex);
    if (!open) return;
    // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks) Mix_FreeChunk(chunk);
    chunks.clear();
    // After a reopening, files that failed earlier get another try.
    failed.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
}

// The caller must already hold the mutex, which is not recursive. The returned chunk stays owned
// by the cache until Close.
Mix_Chunk* MixerSoundPlayer::Load(std::string_view resourcePath) {
    // Checked first so that a path asked for while closed is not remembered as failed.
    if (!open) return nullptr;
    if (auto it = chunks.find(resourcePath); it != chunks.end()) return it->second;
    if (failed.find(resourcePath) != failed.end()) return nullptr;
    Mix_Chunk* chunk = nullptr;
    if (IsResourcePath(resourcePath)) {
        chunk = Mix_LoadWAV((root / resourcePath).c_str());
        if (!chunk) {
            Log::Warning("Sound: cannot load " + std::string(resourcePath) + " (" + Mix_GetError() + ")");
        }
    } else {
        Log::Warning("Sound: not a resource path: " + std::string(resourcePath));
    }
    if (!chunk) {
        // Remembering the path keeps later calls from reading the disk and logging again.
        failed.emplace(resourcePath);
        return nullptr;
    }
    chunks.emplace(std::string(resourcePath), chunk);
    return chunk;
}

void MixerSoundPlayer::Preload(std::string_view resourcePath) {
    std::lock_guard lock(mutex);
    if (opening) {
        waitingPreloads.emplace_back(resourcePath);
        return;
    }
    Load(resourcePath);
}

void MixerSoundPlayer::Play(std::string_view resourcePath) {
    std::lock_guard lock(mutex);
    if (opening) {
        // No more than can sound at once.
        if (waitingPlays.size() < CHANNELS) waitingPlays.emplace_back(resourcePath);
        return;
    }
    Mix_Chunk* chunk = Load(resourcePath);
    // -1 picks a free channel; when all are busy the effect is skipped rather than cutting one off.
    if (chunk) Mix_PlayChannel(-1, chunk, 0);
}

}  // namespace engine
