// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace brimlow {

// Names of the game's sound effects; the file is "Sound/" + name + ".wav".
struct SoundRes {
    // Gives the file "Sound/achievement.wav".
    static constexpr std::string_view achievement = "achievement";
    // The "-wav" ending is part of the name, so the file is "Sound/card_error-wav.wav". Some names
    // have this ending and others do not; removing it would point to a different file.
    static constexpr std::string_view card_error = "card_error-wav";
    // Played by MovingCards::MoveToDestination when the cards land on a foundation; place_card is
    // its sound for other piles.
    static constexpr std::string_view cardbacksite = "cardbacksite-wav";
    static constexpr std::string_view draw_card1 = "draw_card1-wav";
    static constexpr std::string_view draw_card3 = "draw_card3-wav";
    static constexpr std::string_view main_menu_slide_in = "main_menu_slide_in-wav";
    static constexpr std::string_view main_menu_slide_out = "main_menu_slide_out-wav";
    static constexpr std::string_view new_deal = "new_deal-wav";
    static constexpr std::string_view new_record = "new_record";
    static constexpr std::string_view place_card = "place_card-wav";
    static constexpr std::string_view undo = "undo";
    static constexpr std::string_view victory = "victory-wav";
    // Written with a hyphen, which a C++ field name cannot contain.
    static constexpr std::string_view card_fireworks = "card-fireworks";
    static constexpr std::string_view cards_flip = "cards_flip";
    // The capital R matters where file names are case-sensitive.
    static constexpr std::string_view reward = "Reward";
    static constexpr std::string_view star_fly = "star_fly";
    static constexpr std::string_view star_collect = "star_collect";
};

}  // namespace brimlow
