// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace brimlow {

class UILanguageItem;

// The language list (placed in the scene): every supported language by its own name. Tapping
// one selects it; the button applies the choice as it closes the list, the back key drops it.
class UILanguage : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UILanguage";

    engine::Button* closeBtn = nullptr;
    engine::Object* itemParent = nullptr;
    std::string currentLanguage;
    std::map<std::string, UILanguageItem*> itemDict;

    void LoadItems();
    void OnSelectedCallback(const std::string& s);
    void OnCloseClick();

    void Bind();
    void Start() override { Bind(); }

protected:
    void BeforeShow() override;

private:
    // The language of the settings (the one in use when none was chosen yet).
    static std::string SettingLanguage();

    bool bound = false;
};

}  // namespace brimlow
