// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "sdk/core/Callback.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace brimlow {

// A question or a notice with one or two buttons, made anew for every call from the template
// "UINYBox" (no title) or "UIMessageDialog" (with a title) and gone once closed. The back key
// closes it without calling either callback.
class UIMessageDialog : public UIMyDialog {
public:
    // Comfirm: one button; NY: cancel then confirm; YN: confirm then cancel.
    enum class Style { Comfirm = 0, NY = 1, YN = 2 };

    static constexpr std::string_view TEMPLATE = "UIMessageDialog";
    static constexpr std::string_view TEMPLATE_NO_TITLE = "UINYBox";

    engine::Text* titleText = nullptr;  // absent in "UINYBox"
    engine::Text* contentText = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* styleNY_okBtn = nullptr;
    engine::Button* styleY_okBtn = nullptr;
    engine::Button* styleYN_okBtn = nullptr;
    engine::Button* cancelBtn = nullptr;
    engine::Button* styleYN_cancelBtn = nullptr;
    QX::Callback<> okCallback;
    QX::Callback<> cancelCallback;
    engine::Object* styleNY = nullptr;
    engine::Object* styleY = nullptr;
    engine::Object* styleYN = nullptr;
    Style style = Style::Comfirm;

    // NY with a cancel that only closes.
    static UIMessageDialog* Show(const std::string& title, const std::string& content,
                                 QX::Callback<> comfirmCallback, engine::Object* parent);
    static UIMessageDialog* ShowNY(const std::string& title, const std::string& content,
                                   QX::Callback<> cancelCallback, QX::Callback<> comfirmCallback,
                                   engine::Object* parent);
    static UIMessageDialog* ShowYN(const std::string& title, const std::string& content,
                                   QX::Callback<> cancelCallback, QX::Callback<> comfirmCallback,
                                   engine::Object* parent);
    // Makes the box under parent and shows it through the screen controller. None (nothing is
    // left behind) when there is no template or the controller refused to show it.
    static UIMessageDialog* Show(const std::string& title, Style style, const std::string& content,
                                 QX::Callback<> cancelCallback, QX::Callback<> comfirmCallback,
                                 engine::Object* parent);

    void SetTitle(const std::string& title);
    void SetContent(const std::string& content);
    void SetStyle(Style value);
    void OnOkClick();
    void OnCancelClick();

    // Binds the buttons (once); the template does it as it makes the box.
    void Bind();
    void Start() override { Bind(); }

protected:
    void AfterClose() override;

private:
    bool bound = false;
};

}  // namespace brimlow
