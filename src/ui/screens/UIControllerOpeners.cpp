// SPDX-License-Identifier: MIT
// UIController: the message boxes.
#include "control/KlondikeManager.h"
#include "engine/Task.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UIMessageDialog.h"

namespace brimlow {

void UIController::ShowMessageDialog(const std::string& title, const std::string& content,
                                     QX::Callback<> comfirmCallback) {
    UIMessageDialog::Show(title, content, std::move(comfirmCallback), canvasGo);
}

void UIController::ShowMessageNYDialog(const std::string& title, const std::string& content,
                                       QX::Callback<> cancelCallback, QX::Callback<> comfirmCallback) {
    UIMessageDialog::ShowNY(title, content, std::move(cancelCallback), std::move(comfirmCallback), canvasGo);
}

void UIController::ShowMessageYNDialog(const std::string& title, const std::string& content,
                                       QX::Callback<> cancelCallback, QX::Callback<> comfirmCallback) {
    UIMessageDialog::ShowYN(title, content, std::move(cancelCallback), std::move(comfirmCallback), canvasGo);
}

void UIController::ShowNoticeWhenReady(std::string content) {
    StartTask(NoticeTask(std::move(content)));
}

engine::Task UIController::NoticeTask(std::string content) {
    // Dialogs wait while the table is dealt or restored: shown then, the box would be refused.
    for (;;) {
        const KlondikeManager* game = KlondikeManager::Instance();
        if (game == nullptr || (game->IsSetUpDone() && !game->IsAutoPlay())) break;
        co_await engine::NextFrame();
    }
    UIMessageDialog::Show("", UIMessageDialog::Style::Comfirm, content, {}, {}, canvasGo);
}

}  // namespace brimlow
