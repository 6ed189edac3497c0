// SPDX-License-Identifier: MIT
#include "view/DesktopShortcuts.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "game/EventManager.h"
#include "game/MsgType.h"

namespace brimlow {

// Polls three keys on each update and turns them into game messages or the newGame callback. The
// keys are tested separately, so several pressed together all act.
void DesktopShortcuts::Update() {
    if (tableCovered && tableCovered()) return;
    engine::Input& input = GetEngine().GetInput();
    if (input.KeyPressed(engine::Key::Z, engine::KEYMOD_CTRL)) EventManager::PostMessage(MsgType::Game_Undo);
    if (input.KeyPressed(engine::Key::H)) EventManager::PostMessage(MsgType::Game_Hint);
    if (input.KeyPressed(engine::Key::N) && newGame) newGame();
}

}  // namespace brimlow
