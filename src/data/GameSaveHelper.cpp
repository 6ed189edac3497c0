// SPDX-License-Identifier: MIT
#include "data/GameSaveHelper.h"

#include <exception>

#include "sdk/core/QXPrefs.h"
#include "data/PrefsKey.h"
#include "engine/Log.h"
#include "game/Game.h"

namespace brimlow {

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
    data.difficult = DrawCount(draw);
    return data;
}

void GameSaveHelper::Save(const Game& game, GameMode gameMode, std::time_t date, int levelCode, DrawMode draw) {
    try {
        Build(game, gameMode, date, levelCode, draw).Save();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Save Game ex: ") + e.what());
    }
}

void GameSaveHelper::Keep(const Game& game, GameMode gameMode, std::time_t date, int levelCode, DrawMode draw) {
    try {
        Build(game, gameMode, date, levelCode, draw).Write();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Save Game ex: ") + e.what());
    }
}

void GameSaveHelper::SaveDealt(const Game& game, GameMode gameMode, std::time_t date, int levelCode,
                               DrawMode draw) {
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
    if (Rewound()) return;
    QX::QXPrefs::SetBool(PrefsKey::GameSave_Rewound, true);
    QX::QXPrefs::Save();
}

std::optional<DrawMode> GameSaveHelper::StoredDrawMode() {
    return DrawModeFromCount(QX::QXPrefs::GetInt(PrefsKey::GameSave_Difficult, 0));
}

std::optional<GameSaveData> GameSaveHelper::Load() {
    GameSaveData data;
    if (!data.Load()) return std::nullopt;
    return data;
}

}  // namespace brimlow
