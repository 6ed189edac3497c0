// SPDX-License-Identifier: MIT
// UIController: the openers of the dialogs, the message boxes and the toast.
#include "control/KlondikeManager.h"
#include "engine/Task.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UIFloatTip.h"
#include "ui/screens/UIMenu.h"
#include "ui/screens/UIMessageDialog.h"
#include "ui/screens/UIOption.h"
#include "ui/screens/UIStatistics.h"

namespace brimlow {

// Opens the menu, options and statistics through Show, and message boxes through UIMessageDialog
// with canvasGo as parent. The toast is one reused dialog, while a notice runs as a task that
// waits for the table to rest before making its box.
void UIController::ShowMenu() {
    Show(uiMenu, true);
}

void UIController::ShowOption() {
    Show(uiOption, true);
}

void UIController::ShowStatistics() {
    Show(uiStatistics, true);
}

UIMessageDialog* UIController::ShowMessageDialog(const std::string& title, const std::string& content,
                                                 QX::Callback<> comfirmCallback) {
    return UIMessageDialog::Show(title, content, std::move(comfirmCallback), canvasGo);
}

UIMessageDialog* UIController::ShowMessageNYDialog(const std::string& title, const std::string& content,
                                                   QX::Callback<> cancelCallback,
                                                   QX::Callback<> comfirmCallback) {
    return UIMessageDialog::ShowNY(title, content, std::move(cancelCallback), std::move(comfirmCallback),
                                   canvasGo);
}

UIMessageDialog* UIController::ShowMessageYNDialog(const std::string& title, const std::string& content,
                                                   QX::Callback<> cancelCallback,
                                                   QX::Callback<> comfirmCallback) {
    return UIMessageDialog::ShowYN(title, content, std::move(cancelCallback), std::move(comfirmCallback),
                                   canvasGo);
}

void UIController::ShowFloatTip(const std::string& text) {
    if (uiFloatTip == nullptr)
        uiFloatTip = Velquor::UIDialog::Create<UIFloatTip>(canvasGo, UIFloatTip::TEMPLATE);
    // Goes to Toast and not to this class's Show, so the auto play check there does not hold the
    // text back.
    if (uiFloatTip != nullptr) uiFloatTip->Toast(text);
}

void UIController::ShowNoticeWhenReady(std::string content) {
    // The text is moved into the task, which keeps its own copy: the wait can outlast this call
    // and its arguments.
    StartTask(NoticeTask(std::move(content)));
}

engine::Task UIController::NoticeTask(std::string content) {
    // Dialogs wait while the table is dealt or restored: shown then, the box would be refused.
    for (;;) {
        // Looked up anew after each wait, so no pointer to the manager is held from one frame to
        // the next.
        const KlondikeManager* game = KlondikeManager::Instance();
        // With no game there is nothing to wait for and the box comes at once. Otherwise both
        // conditions must hold in the same frame: set-up done and auto play off.
        if (game == nullptr || (game->IsSetUpDone() && !game->IsAutoPlay())) break;
        co_await engine::NextFrame();
    }
    UIMessageDialog::Show("", UIMessageDialog::Style::Comfirm, content, {}, {}, canvasGo);
}

}  // namespace brimlow
