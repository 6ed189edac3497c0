// SPDX-License-Identifier: MIT
#include "ui/screens/UIMessageDialog.h"

#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/UIController.h"

namespace brimlow {

// Makes a message box for one question, shows it, and destroys it once it has closed. The short
// calls only choose a style and callbacks for the full Show, which builds the box from a template,
// fills in texts and callbacks, and only then puts it on screen. From there the buttons drive it:
// a click runs the matching callback, then asks the controller to close the box, and AfterClose
// drops the object. Callers get null when nothing was shown, and must not keep the pointer past
// the close.
UIMessageDialog* UIMessageDialog::Show(const std::string& title, const std::string& content,
                                       QX::Callback<> comfirmCallback, engine::Object* parent) {
    return Show(title, Style::NY, content, {}, std::move(comfirmCallback), parent);
}

UIMessageDialog* UIMessageDialog::ShowNY(const std::string& title, const std::string& content,
                                         QX::Callback<> cancelCallback, QX::Callback<> comfirmCallback,
                                         engine::Object* parent) {
    return Show(title, Style::NY, content, std::move(cancelCallback), std::move(comfirmCallback), parent);
}

UIMessageDialog* UIMessageDialog::ShowYN(const std::string& title, const std::string& content,
                                         QX::Callback<> cancelCallback, QX::Callback<> comfirmCallback,
                                         engine::Object* parent) {
    return Show(title, Style::YN, content, std::move(cancelCallback), std::move(comfirmCallback), parent);
}

UIMessageDialog* UIMessageDialog::Show(const std::string& title, Style style, const std::string& content,
                                       QX::Callback<> cancelCallback, QX::Callback<> comfirmCallback,
                                       engine::Object* parent) {
    // An empty title picks the template without a banner. Its titleText is null, so the SetTitle
    // call below does nothing.
    auto* box = Create<UIMessageDialog>(parent, title.empty() ? TEMPLATE_NO_TITLE : TEMPLATE);
    if (box == nullptr) return nullptr;
    box->SetStyle(style);
    box->SetTitle(title);
    box->SetContent(content);
    box->cancelCallback = std::move(cancelCallback);
    box->okCallback = std::move(comfirmCallback);
    if (UIController* screens = UIController::Instance())
        screens->Show(box, true);
    else
        box->UIDialog::Show(true);
    // The box's own active flag tells whether either path above really showed it. After a null
    // result neither callback will run, so the caller has to settle its own state, as UIOption
    // does with its toggle.
    if (!box->GetDialogActiveSelf()) {
        // Refused (the game plays by itself): a question nobody sees must not wait hidden.
        box->GetObject().Scene().Destroy(box->GetObject());
        return nullptr;
    }
    return box;
}

void UIMessageDialog::SetTitle(const std::string& title) {
    if (titleText == nullptr) return;
    titleText->text = title;
    titleText->language = LocalizedText::LanguageCode();
}

void UIMessageDialog::SetContent(const std::string& content) {
    if (contentText == nullptr) return;
    contentText->text = content;
    contentText->language = LocalizedText::LanguageCode();
}

// Hides every group before showing one, so changing the style never leaves two button rows
// visible.
void UIMessageDialog::SetStyle(Style value) {
    for (engine::Object* group : {styleNY, styleY, styleYN})
        if (group != nullptr) group->SetActive(false);
    style = value;
    engine::Object* shown = value == Style::Comfirm ? styleY : value == Style::NY ? styleNY : styleYN;
    if (shown != nullptr) shown->SetActive(true);
}

void UIMessageDialog::Bind() {
    // The template binds and Start binds again. Without the flag one tap would run the callback
    // twice.
    if (bound) return;
    bound = true;
    for (engine::Button* ok : {styleNY_okBtn, styleY_okBtn, styleYN_okBtn})
        if (ok != nullptr) ok->AddListener([this] { OnOkClick(); });
    // The close button counts as a cancel and runs cancelCallback, unlike the back key.
    for (engine::Button* cancel : {cancelBtn, styleYN_cancelBtn, closeBtn})
        if (cancel != nullptr) cancel->AddListener([this] { OnCancelClick(); });
}

void UIMessageDialog::OnOkClick() {
    // Runs while the box is still open; the box closes itself afterwards, so the callback need not
    // do it.
    if (okCallback) okCallback();
    UIController::CloseDialog(this, true);
}

void UIMessageDialog::OnCancelClick() {
    if (cancelCallback) cancelCallback();
    UIController::CloseDialog(this, true);
}

void UIMessageDialog::AfterClose() {
    UIMyDialog::AfterClose();
    // Each question makes a new box: a closed one goes (at the end of the frame, so the close
    // callbacks that follow still find it).
    if (UIController* screens = UIController::Instance()) screens->Forget(*this);
    GetObject().Scene().Destroy(GetObject());
}

}  // namespace brimlow
