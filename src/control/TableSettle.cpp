// SPDX-License-Identifier: MIT
#include "control/TableSettle.h"

#include "control/KlondikeManager.h"
#include "engine/Engine.h"
#include "game/Klondike.h"

namespace brimlow {

// Decides whether the table is at rest, and steps the engine frame by frame until it is. A manager
// without a game counts as having nothing animating.
bool TableSettled(const KlondikeManager& manager) {
    const Klondike* game = manager.GetGame();
    return manager.IsSetUpDone() && !manager.IsPlayingByItself() &&
           (game == nullptr || !game->IsCardAnimating()) && !manager.IsTableToKeep();
}

bool SettleTable(engine::Engine& engine, const KlondikeManager& manager, double limit) {
    const double frame = engine.Config().frameDelta;
    for (double t = 0; t < limit; t += frame) {
        if (TableSettled(manager)) return true;
        engine.StepFrames(1);
    }
    // The loop ends right after stepping a frame, so that frame's outcome still has to be looked
    // at.
    return TableSettled(manager);
}

}  // namespace brimlow
