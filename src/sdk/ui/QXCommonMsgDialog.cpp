// SPDX-License-Identifier: MIT
#include "sdk/ui/QXCommonMsgDialog.h"

#include <utility>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "sdk/core/QXLog.h"
#include "sdk/ui/QXButtonRow.h"
#include "sdk/ui/QXWidgets.h"
#include "sdk/ui/UIUtils.h"

namespace QX {

using namespace QXWidgets;

// Opens a message box from a list of button records. The shorter Show overloads only build such a
// list; the first one creates the dialog, fills it through Set and then shows it, in that order
// because creation leaves it hidden. Build wires the title, content and row pointers that Set
// writes to, and BuildButton makes the object that Set instantiates for each record.
QXCommonMsgDialog* QXCommonMsgDialog::Show(const std::string& title, const std::string& content,
                                           std::vector<MsgBtnData> btnDatas, engine::Object* parent) {
    if (btnDatas.empty()) {
        QXLog::Warning("Msg dialog btnDatas is null");
        return nullptr;
    }
    // Null as well when no engine is current or the template yields no such dialog, so callers
    // must check the result.
    QXCommonMsgDialog* dialog = Create<QXCommonMsgDialog>(parent, TEMPLATE);
    if (dialog == nullptr) return nullptr;
    dialog->Set(title, content, std::move(btnDatas));
    dialog->Show(true);
    return dialog;
}

QXCommonMsgDialog* QXCommonMsgDialog::Show(const std::string& title, const std::string& content,
                                           Callback<> confirm, engine::Object* parent) {
    MsgBtnData ok{1, "Ok", engine::WHITE, UIUtils::ColorWithHtmlStr(OK_COLOR), 35, std::move(confirm)};
    return Show(title, content, std::vector<MsgBtnData>{std::move(ok)}, parent);
}

QXCommonMsgDialog* QXCommonMsgDialog::Show(const std::string& title, const std::string& content,
                                           Callback<> confirm, Callback<> cancel, engine::Object* parent) {
    std::vector<MsgBtnData> both;
    both.push_back(
        {1, "Cancel", engine::WHITE, UIUtils::ColorWithHtmlStr(CANCEL_COLOR), 35, std::move(cancel)});
    // Ok is id 2 here but id 1 in the box with a single button, so the id alone does not tell the
    // answer.
    both.push_back({2, "Ok", engine::WHITE, UIUtils::ColorWithHtmlStr(OK_COLOR), 35, std::move(confirm)});
    return Show(title, content, std::move(both), parent);
}

void QXCommonMsgDialog::Set(const std::string& title, const std::string& content,
                            std::vector<MsgBtnData> btnDatas) {
    btnDataList = std::move(btnDatas);
    buttons.clear();
    if (uiTitle) uiTitle->text = title;
    if (uiContent) uiContent->text = content;
    if (btnLayoutGroup == nullptr) return;
    // The tighter gap leaves more width for three or more buttons: three in a row 588 wide get
    // about 189 each, where a gap of 50 would leave 163.
    btnLayoutGroup->spacing = btnDataList.size() < 3 ? 50.0f : 10.0f;
    engine::Templates& templates = GetEngine().GetTemplates();
    for (const MsgBtnData& data : btnDataList) {
        engine::Object* made = templates.Instantiate(btnItem, &btnLayoutGroup->GetObject());
        if (made == nullptr) continue;
        made->Transform().localScale = {1, 1};
        made->SetActive(true);
        made->name = std::to_string(data.id);
        if (auto* background = made->GetComponent<engine::Image>()) background->color = data.bgColor;
        if (engine::Text* label = ButtonLabel(*made)) {
            label->text = data.text;
            label->fontSize = static_cast<float>(data.textSize);
            label->color = data.textColor;
        }
        auto* button = made->GetComponent<engine::Button>();
        if (button == nullptr) continue;
        // The record is captured by copy, so the button does not depend on btnDataList, which the
        // next Set replaces. The callback runs while the dialog is still open.
        button->AddListener([this, data] {
            data.SefeCallback();
            Close(true);
        });
        buttons.push_back(button);
    }
    // Laid out after the loop, since the width of a button depends on how many there are.
    btnLayoutGroup->Arrange();
}

engine::Object& QXCommonMsgDialog::Build(engine::Scene& scene, engine::Object* parent) {
    auto& dialog = NewTemplate<QXCommonMsgDialog>(scene, parent, TEMPLATE);
    engine::Object& safe = *dialog.safeArea;
    engine::Object& panel = Box(safe, "Panel", {620, 500});
    Fill(panel, PANEL);
    dialog.uiTitle = &Label(Area(panel, "Title", {0, 0.78f}, {1, 1}, 16), "", 44, INK, true);
    engine::Text& content = Label(Area(panel, "Content", {0, 0.3f}, {1, 0.78f}, 24), "", 32, MUTED);
    content.alignment = engine::TextAlign::MiddleCenter;
    dialog.uiContent = &content;
    engine::Object& row = Area(panel, "Buttons", {0, 0.04f}, {1, 0.26f}, 16);
    dialog.btnLayoutGroup = &row.AddComponent<QXButtonRow>();
    return dialog.GetObject();
}

engine::Object& QXCommonMsgDialog::BuildButton(engine::Scene& scene, engine::Object* parent) {
    engine::Object& button = scene.CreateObject("Button", parent);
    button.Transform().sizeDelta = BUTTON_SIZE;
    // Set overwrites the blank text and the black, but the label child has to exist for
    // ButtonLabel to find it.
    Button(button, "", engine::BLACK);
    return button;
}

}  // namespace QX
