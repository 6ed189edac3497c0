// SPDX-License-Identifier: MIT
#include "sdk/ui/QXDialogTemplates.h"

#include <string>

#include "engine/Resources.h"
#include "sdk/ui/QXAdBreak.h"
#include "sdk/ui/QXAgeGate.h"
#include "sdk/ui/QXCommonMsgDialog.h"
#include "sdk/ui/QXQuitWindow.h"
#include "sdk/ui/SelfAdInterstitial.h"
#include "sdk/ui/SelfAdQuitDialog.h"
#include "sdk/ui/UIGDPRConfirmDialog.h"
#include "sdk/ui/UIGiftIcon.h"

namespace QX {

// Maps template paths to the static functions that build them and leaves a path alone once it is
// taken, so calling it again before each dialog is created changes nothing.
void QXDialogTemplates::Register(engine::Templates& templates) {
    const auto add = [&templates](const std::string& name, engine::Templates::Factory factory) {
        const std::string path = "Prefabs/" + name;
        if (!templates.Has(path)) templates.Register(path, std::move(factory));
    };
    add(SelfAdInterstitial::TEMPLATE, &SelfAdInterstitial::Build);
    add(SelfAdQuitDialog::TEMPLATE, &SelfAdQuitDialog::Build);
    add(QXQuitWindow::TEMPLATE, &QXQuitWindow::Build);
    add(QXAdBreak::TEMPLATE, &QXAdBreak::Build);
    add(UIGDPRConfirmDialog::TEMPLATE, &UIGDPRConfirmDialog::Build);
    add(QXAgeGate::TEMPLATE, &QXAgeGate::Build);
    add(QXCommonMsgDialog::TEMPLATE, &QXCommonMsgDialog::Build);
    // Spelled out because BUTTON_TEMPLATE already starts with "Prefabs/", which add would put in
    // front a second time. Both must name the same path, or Set finds no button to instantiate.
    add("QXMsgButton", &QXCommonMsgDialog::BuildButton);
    add(UIGiftIcon::TEMPLATE, &UIGiftIcon::Build);
}

}  // namespace QX
