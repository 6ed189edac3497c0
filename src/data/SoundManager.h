// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/Singleton.h"
#include "game/SoundRes.h"

namespace brimlow {

// Plays the game's short sound effects by their SoundRes name through the engine's sound
// player, which loads each file once and mixes several sounds at once. With the sound setting
// off nothing is played and so nothing is loaded.
class SoundManager : public QX::Singleton<SoundManager> {
public:
    static constexpr std::array<std::string_view, 17> SOUND_NAMES = {
        SoundRes::achievement,
        SoundRes::card_error,
        SoundRes::cardbacksite,
        SoundRes::draw_card1,
        SoundRes::draw_card3,
        SoundRes::main_menu_slide_in,
        SoundRes::main_menu_slide_out,
        SoundRes::new_deal,
        SoundRes::new_record,
        SoundRes::place_card,
        SoundRes::undo,
        SoundRes::victory,
        SoundRes::card_fireworks,
        SoundRes::cards_flip,
        SoundRes::reward,
        SoundRes::star_fly,
        SoundRes::star_collect,
    };

    // The 17 names, in catalogue order, once Init has run.
    std::vector<std::string> audioFileList;

    // Fills the list, then Load(); called when the table scene is created.
    void Init();
    // With the sound setting on, has the player load every file now, so that the first play
    // of each starts at once; with it off nothing is loaded (a later play loads on demand).
    void Load();
    // Plays "Sound/<name>.wav" once, when the sound setting is on and the name is one of the
    // list (any other name, including one that would leave the sound folder, plays nothing).
    void PlaySound(std::string_view audioFileName);

    // The resource path of a sound name.
    static std::string PathOf(std::string_view name);

private:
    static bool SoundOn();
};

}  // namespace brimlow
