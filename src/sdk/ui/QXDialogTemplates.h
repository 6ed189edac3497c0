// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Templates;
}

namespace QX {

// The SDK's templates under "Prefabs/": QXAdsWindow, QXAdQuit, QXQuitWindow, QXAdBreak,
// UIGDPRConfirmDialog, QXAgeGate, QXCommonMsgDialog (with QXMsgButton) and UIGiftIcon.
struct QXDialogTemplates {
    // Registers those not registered yet (a game may register its own look first).
    static void Register(engine::Templates& templates);
};

}  // namespace QX
