// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "sdk/ui/MsgBtnData.h"
#include "sdk/ui/QXFloatDialog.h"

namespace engine {
class Button;
class Object;
class Scene;
class Text;
}  // namespace engine

namespace QX {

class QXButtonRow;

// The SDK's message box: a title, a text and a row of buttons; any button runs its callback
// and closes the box.
class QXCommonMsgDialog : public QXFloatDialog {
public:
    static constexpr const char* TEMPLATE = "QXCommonMsgDialog";
    static constexpr const char* BUTTON_TEMPLATE = "Prefabs/QXMsgButton";
    static constexpr const char* OK_COLOR = "#51C5C1";
    static constexpr const char* CANCEL_COLOR = "#A9A9A9";

    engine::Text* uiTitle = nullptr;
    engine::Text* uiContent = nullptr;
    std::string btnItem = BUTTON_TEMPLATE;
    QXButtonRow* btnLayoutGroup = nullptr;
    std::vector<engine::Button*> buttons;
    std::vector<MsgBtnData> btnDataList;

    using QXFloatDialog::Show;
    // Refused (logged, null) without buttons.
    static QXCommonMsgDialog* Show(const std::string& title, const std::string& content,
                                   std::vector<MsgBtnData> btnDatas, engine::Object* parent);
    // One "Ok" button.
    static QXCommonMsgDialog* Show(const std::string& title, const std::string& content, Callback<> confirm,
                                   engine::Object* parent);
    // "Cancel" (id 1), then "Ok" (id 2).
    static QXCommonMsgDialog* Show(const std::string& title, const std::string& content, Callback<> confirm,
                                   Callback<> cancel, engine::Object* parent);

    void Set(const std::string& title, const std::string& content, std::vector<MsgBtnData> btnDatas);

    // The templates "Prefabs/QXCommonMsgDialog" and "Prefabs/QXMsgButton".
    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);
    static engine::Object& BuildButton(engine::Scene& scene, engine::Object* parent);
};

}  // namespace QX
