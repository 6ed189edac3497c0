// SPDX-License-Identifier: MIT
#include "control/Control.h"

#include "control/ControlTools.h"
#include "data/SettingManager.h"
#include "game/EventManager.h"
#include "game/MsgType.h"

namespace brimlow {

// Turns button presses into game messages and keeps no state of its own. Most operations post a
// bare message; the new-game ones attach a start record, which StartNow fills with the stored draw
// setting, the current time and the requested mode. Without a settings manager the record says
// draw one. The posting methods return nothing, so a caller cannot learn from them whether the
// request was acted on.
GameStart Control::StartNow(GameMode mode) {
    GameStart start;
    const SettingManager* settings = SettingManager::Instance();
    start.isDraw3 = settings != nullptr && settings->Draw3();
    start.dateTime = ControlTools::UnixTimestamp();
    start.mode = mode;
    return start;
}

void Control::Hint() { EventManager::PostMessage(MsgType::Game_Hint); }
void Control::Undo() { EventManager::PostMessage(MsgType::Game_Undo); }
void Control::Rewind() { EventManager::PostMessage(MsgType::Game_Rewind); }
void Control::NewGame() { NewGame(StartNow(GameMode::Random)); }
void Control::WinningGame() { NewGame(StartNow(GameMode::Winnable)); }
// Both new-game buttons end here; a caller with a record of its own, for another mode or date, can
// post it directly.
void Control::NewGame(const GameStart& start) { EventManager::PostMessageData(MsgType::Game_NewGame, start); }
void Control::ReplaceGame() { EventManager::PostMessage(MsgType::Game_ReplaceGame); }
void Control::ShowMenu() { EventManager::PostMessage(MsgType::UI_ShowMenu); }
void Control::ShowOption() { EventManager::PostMessage(MsgType::UI_ShowOption); }
void Control::ShowStatistics() { EventManager::PostMessage(MsgType::UI_ShowStatistics); }
void Control::ShowLanguage() { EventManager::PostMessage(MsgType::UI_ShowLanguage); }
void Control::ShowTheme() { EventManager::PostMessage(MsgType::UI_ShowTheme); }
void Control::ShowDaily() { EventManager::PostMessage(MsgType::UI_ShowDaily); }
void Control::ExportProgress() { EventManager::PostMessage(MsgType::UI_ExportProgress); }
void Control::ImportProgress() { EventManager::PostMessage(MsgType::UI_ImportProgress); }

}  // namespace brimlow
