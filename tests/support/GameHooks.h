// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string_view>

#include "game/GameEvents.h"

namespace testsupport {

// The game's events as plain functions a test sets as it needs; unset ones do what the base
// does. Give it to the game with SetEvents; it must outlive the game's use of it.
struct GameHooks : brimlow::GameEvents {
    std::function<void(bool win)> afterCardMove;
    std::function<void(bool win)> gameLoaded;
    std::function<void(bool can)> canAutoComplete;
    std::function<void(int cardId)> cardFlipped;
    std::function<bool()> leftHand;
    std::function<void(std::string_view sound)> playSound;

    void AfterCardMove(bool win) override {
        if (afterCardMove) afterCardMove(win);
    }
    void GameLoaded(bool win) override {
        if (gameLoaded) gameLoaded(win);
    }
    void CanAutoComplete(bool can) override {
        if (canAutoComplete) canAutoComplete(can);
    }
    void CardFlipped(int cardId) override {
        if (cardFlipped) cardFlipped(cardId);
    }
    bool IsLeftHand() const override { return leftHand ? leftHand() : false; }
    void PlaySound(std::string_view sound) override {
        if (playSound) playSound(sound);
    }
};

}  // namespace testsupport
