// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <optional>

#include "data/GameMode.h"
#include "data/GameSaveData.h"
#include "solver/DrawMode.h"
#include "data/GameState.h"

namespace brimlow {

class Game;

// Saves the live game and keeps the stored game state (GameSave_State, flushed on every change).
class GameSaveHelper {
public:
    static int GetGameState();
    static void SetGameState(int state);
    static void SetGameState(GameState state) { SetGameState(static_cast<int>(state)); }

    // The stored form of the live game with the caller's mode, date, level code and draw mode.
    static GameSaveData Build(const Game& game, GameMode gameMode, std::time_t date, int levelCode, DrawMode draw);
    // Builds and writes; a failure is logged and the game goes on.
    static void Save(const Game& game, GameMode gameMode, std::time_t date, int levelCode, DrawMode draw);
    // The same without waiting for the disk, for the table after each move: a killed game comes
    // back to it (a power loss may take it back to the last Save).
    static void Keep(const Game& game, GameMode gameMode, std::time_t date, int levelCode, DrawMode draw);
    // A game just dealt or replayed: the state Started and its table in one flush, so the stored
    // state never stands for the table that was there before.
    static void SaveDealt(const Game& game, GameMode gameMode, std::time_t date, int levelCode, DrawMode draw);
    // Whether the game in progress was rewound to a winnable position (a deal or replay clears it).
    static bool Rewound();
    static void SetRewound();
    // The stored draw mode (GameSave_Difficult), read even when the rest of the record is damaged;
    // none when it is absent or not a draw count.
    static std::optional<DrawMode> StoredDrawMode();
    // The stored game when it is valid.
    static std::optional<GameSaveData> Load();
};

}  // namespace brimlow
