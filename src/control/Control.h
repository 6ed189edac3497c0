// SPDX-License-Identifier: MIT
#pragma once

#include "control/GameStart.h"
#include "engine/Component.h"

namespace brimlow {

// The operations the table screen's buttons are bound to. Each turns a press into one game
// message; whoever handles the message decides what happens (the controller, the screens).
class Control : public engine::Component {
public:
    void Hint();
    void Undo();
    // Takes the game back to the latest position from which it can still be won.
    void Rewind();
    // A new game in the stored draw mode, dealt now: a shuffle, or a prepared winnable deal.
    void NewGame();
    void WinningGame();
    void NewGame(const GameStart& start);
    void ReplaceGame();
    void ShowMenu();
    void ShowOption();
    void ShowStatistics();
    void ShowLanguage();
    void ShowTheme();
    void ShowDaily();
    // The options screen's progress file: written to the data folder, or the newest one taken back.
    void ExportProgress();
    void ImportProgress();

    // The start record those buttons post: the draw-three setting, now, and the mode.
    static GameStart StartNow(GameMode mode);
};

}  // namespace brimlow
