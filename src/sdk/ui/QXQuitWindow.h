// SPDX-License-Identifier: MIT
#pragma once

#include "sdk/ui/QXFloatDialog.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace QX {

// The plain quit dialog: Exit sends the game to the background (it keeps running, as the
// platform does with a backgrounded app), Cancel only closes the dialog.
class QXQuitWindow : public QXFloatDialog {
public:
    static constexpr const char* TEMPLATE = "QXQuitWindow";

    void Exit();
    void Cancel() { Close(true); }

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);
};

// What both quit dialogs do on exit: close, then the platform's send-to-background.
void CloseAndSendToBackground(QXFloatDialog& dialog);

}  // namespace QX
