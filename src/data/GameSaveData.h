// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "data/GameMode.h"
#include "game/GameLoadData.h"
#include "game/RecordSaveData.h"

namespace brimlow {

// The game in progress as it is stored: one preference key per field (GameSave_*), the four lists as
// compact JSON arrays, the date as "MM/dd/yyyy" (the time of day is lost), the time as decimal text.
struct GameSaveData {
    bool isWin = false;
    int score = 0;
    int step = 0;
    std::string time = "0";  // elapsed whole seconds
    int levelCode = 0;       // prepared deal id, 99999 for a shuffle
    int difficult = 1;       // 1 draw one, 3 draw three
    std::time_t date = 0;    // the daily date for a daily game, otherwise when it was dealt
    GameMode gameMode = GameMode::Random;
    std::vector<std::vector<int>> stacks;                // per pile id, card ids bottom to top
    std::vector<int> cardState;                          // per card id: 1 face up, 0 face down
    std::vector<int> randomCards;                        // the deal order
    std::optional<std::vector<RecordSaveData>> records;  // undo history, oldest first

    // Not won, and the three card lists present and non-empty.
    bool IsValid() const;
    // Writes the main part (when valid) and the undo history, then one flush for the main part.
    void Save() const;
    // The same without waiting for the disk: it outlasts the game being killed, not a power loss.
    void Write() const;
    // Reads the stored record; true when it is valid.
    bool Load();
    // `time` as a number; 0 when it is not a whole non-negative number.
    int TimeIntValue() const;

    // What the table needs to restore itself; the time as TimeIntValue() has it.
    GameLoadData ToLoadData() const;

private:
    // Sets the keys of Save and Write; true when the main part was set.
    bool Stage() const;
};

}  // namespace brimlow
