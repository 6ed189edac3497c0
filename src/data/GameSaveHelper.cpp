// SPDX-License-Identifier: MIT
#include "data/GameSaveHelper.h"

#include <exception>

#include "sdk/core/QXPrefs.h"
#include "data/PrefsKey.h"
#include "engine/Log.h"
#include "game/Game.h"

namespace brimlow {

// Connects the live game with its stored form. Build() copies the table, score and history into a
// GameSaveData; Save() and Keep() share one guarded path and differ in the member function that
// writes. The state and the rewound mark have keys of their own beside the record, and SaveDealt()
// sets both before the new table.
int GameSaveHelper::GetGameState() {
    return QX::QXPrefs::GetInt(PrefsKey::GameSave_State, 0);
}

void GameSaveHelper::SetGameState(int state) {
    QX::QXPrefs::SaveInt(PrefsKey::GameSave_State, state);
}

GameSaveData GameSaveHelper::Build(const Game& game, GameMode gameMode, std::time_t date, int levelCode,
                                   DrawMode draw) {
    const GameScore& score = game.GetGameScore();
    GameSaveData data;
    data.isWin = score.IsWin();
    data.time = std::to_string(score.Time());
    data.step = score.Step();
    data.score = score.Score();
    data.randomCards = game.GetRandomCardIds();
    data.stacks = game.GetAllStackCardIds();
    data.cardState = game.GetCardsState();
    data.records = game.GetRecordList().GetSaveData();
    data.gameMode = gameMode;
    data.date = date;
    data.levelCode = levelCode;
    // Stored as a count, which StoredDrawMode() turns back into a mode.
    data.difficult = DrawCount(draw);
    return data;
}

namespace {

// Builds the stored form and hands it to `write` (Save or Write); a failure is logged.
void BuildAndWrite(const Game& game, GameMode gameMode, std::time_t date, int levelCode, DrawMode draw,
                   void (GameSaveData::*write)() const) {
    // Build() runs inside the guard as well: if it throws, nothing has been set and the earlier
    // record stays.
    try {
        (GameSaveHelper::Build(game, gameMode, date, levelCode, draw).*write)();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Save Game ex: ") + e.what());
    }
}

}  // namespace

void GameSaveHelper::Save(const Game& game, GameMode gameMode, std::time_t date, int levelCode, DrawMode draw) {
    BuildAndWrite(game, gameMode, date, levelCode, draw, &GameSaveData::Save);
}

void GameSaveHelper::Keep(const Game& game, GameMode gameMode, std::time_t date, int levelCode, DrawMode draw) {
    BuildAndWrite(game, gameMode, date, levelCode, draw, &GameSaveData::Write);
}

void GameSaveHelper::SaveDealt(const Game& game, GameMode gameMode, std::time_t date, int levelCode,
                               DrawMode draw) {
    // Set without a flush and ahead of the table, so that the flush inside Save() carries state,
    // mark and table together.
    QX::QXPrefs::SetInt(PrefsKey::GameSave_State, static_cast<int>(GameState::Started));
    QX::QXPrefs::SetBool(PrefsKey::GameSave_Rewound, false);
    Save(game, gameMode, date, levelCode, draw);
    // Flushes the state alone should the table not have been written.
    QX::QXPrefs::Save();
}

bool GameSaveHelper::Rewound() {
    return QX::QXPrefs::GetBool(PrefsKey::GameSave_Rewound, false);
}

void GameSaveHelper::SetRewound() {
    // Already marked games return here, which spares a flush on each further rewind.
    if (Rewound()) return;
    QX::QXPrefs::SetBool(PrefsKey::GameSave_Rewound, true);
    QX::QXPrefs::Save();
}

std::optional<DrawMode> GameSaveHelper::StoredDrawMode() {
    // 0 stands for an absent key and is not a draw count, so it gives no mode.
    return DrawModeFromCount(QX::QXPrefs::GetInt(PrefsKey::GameSave_Difficult, 0));
}

std::optional<GameSaveData> GameSaveHelper::Load() {
    GameSaveData data;
    // A record that fails may be partly filled; it is dropped here, so callers see a valid game or
    // none.
    if (!data.Load()) return std::nullopt;
    return data;
}

}  // namespace brimlow
