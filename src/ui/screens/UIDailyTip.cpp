// SPDX-License-Identifier: MIT
#include "ui/screens/UIDailyTip.h"

#include "control/Control.h"
#include "game/EventManager.h"
#include "game/MsgType.h"

namespace brimlow {

void UIDailyTip::OnPlayClick() {
    // Today's challenge: the date is now.
    EventManager::PostMessageData(MsgType::Game_NewGame, Control::StartNow(GameMode::Daily));
    CloseTip();
}

}  // namespace brimlow
