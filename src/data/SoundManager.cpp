// SPDX-License-Identifier: MIT
#include "data/SoundManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/SettingManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sound.h"

namespace brimlow {

// Preloads and plays the effects named in a fixed list, provided the sound setting is on at the
// time of the call. Init must run first: it fills the list that Load walks and that PlaySound
// checks, and with an empty list every name is refused. A missing SettingManager counts as sound
// off.
void SoundManager::Init() {
    audioFileList.assign(SOUND_NAMES.begin(), SOUND_NAMES.end());
    Load();
}

void SoundManager::Load() {
    if (!SoundOn()) return;
    engine::SoundPlayer& player = GetEngine().GetSound();
    for (const auto& name : audioFileList) player.Preload(PathOf(name));
}

bool SoundManager::SoundOn() {
    const SettingManager* settings = SettingManager::Instance();
    return settings != nullptr && settings->Sound();
}

std::string SoundManager::PathOf(std::string_view name) {
    return fmt::format("Sound/{}.wav", name);
}

void SoundManager::PlaySound(std::string_view audioFileName) {
    if (!SoundOn()) return;
    if (std::find(audioFileList.begin(), audioFileList.end(), audioFileName) == audioFileList.end()) {
        // The name is cut to 64 characters to keep the log line short whatever the caller passed.
        engine::Log::Debug(
            fmt::format("sound: \"{}\" is not a sound of the game", audioFileName.substr(0, 64)));
        return;
    }
    GetEngine().GetSound().Play(PathOf(audioFileName));
}

}  // namespace brimlow
