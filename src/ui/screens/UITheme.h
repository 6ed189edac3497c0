// SPDX-License-Identifier: MIT
#pragma once

// UITheme: the theme screen. The player picks the table background, the card back and the card
// front, each from a grid on its own tab, and buys locked ones: backgrounds with stars, card
// backs and card fronts with coins. The choice is applied when the screen closes, with one
// flush of the store when anything changed. Split by concern:
//   UITheme.cpp           showing and closing, the tabs, the counters, the items made one a frame
//   UIThemeSelection.cpp  taps on the items: selecting and buying

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/ThemeData.h"
#include "engine/MessageDispatcher.h"
#include "engine/Task.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Object;
class Text;
class Toggle;
}  // namespace engine

namespace brimlow {

class TableBackground;
class UICardbackItem;
class UICardfrontItem;
class UIThemeAdapter;
class UIThemeItem;

class UITheme : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UITheme";
    // The pages, in the order of `tabs`.
    enum Tab { BACKGROUNDS = 0, CARD_FRONTS = 1, CARD_BACKS = 2 };

    engine::Button* closeBtn = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Toggle* bgBtn = nullptr;
    engine::Toggle* cardfrontBtn = nullptr;
    engine::Toggle* cardbackBtn = nullptr;
    std::vector<engine::Object*> tabs;
    engine::Text* starText = nullptr;
    engine::Text* coinText = nullptr;
    int tabIndex = -1;
    engine::Object* itemParent = nullptr;
    engine::Object* itemCardbackParent = nullptr;
    engine::Object* itemCardfrontParent = nullptr;
    std::string currentTheme;
    std::string currentCardback;
    std::string currentCardfront;
    std::map<std::string, UIThemeItem*> itemDict;
    std::map<std::string, UICardbackItem*> itemCardbackDict;
    std::map<std::string, UICardfrontItem*> itemCardfrontDict;
    // The screen's own background: the chosen theme, behind a veil.
    UIThemeAdapter* adapter = nullptr;
    TableBackground* preview = nullptr;

    // The first showing: subscriptions, the current choice, the loaders and the first tab.
    void Start() override;
    // A showing after one closed before every item was made carries on making them.
    void OnEnable() override;
    void OnDestroy() override;

    void SetTab(int index);
    void OnSelectedBgCallback(const std::string& s);
    void OnSelectedCardbackCallback(const std::string& s);
    void OnSelectedCardfrontCallback(const std::string& s);
    void SetBgSelected(const std::string& s);
    void SetCardbackSelected(const std::string& s);
    void SetCardfrontSelected(const std::string& s);
    void UnLockTheme(const ThemeData& data);
    void UnLockCardback(const ThemeData& data);
    void UnLockCardfront(const ThemeData& data);
    void ShowUnlockThemeTip();
    void ShowUnlockCardTip();
    void SetStar();
    void OnCloseClick();
    void OnOkClick();

    // Every item of the three catalogues has been made.
    bool IsLoaded() const;

protected:
    void BeforeShow() override;
    void AfterShow() override;
    // Applies the choice; the screen closes without a sound.
    void AfterClose() override;

private:
    engine::Task LoadItems(int page);
    void StartLoaders();
    void MakeItem(int page, const ThemeData& data);
    // A page's scrolled content (around its grid) grows with its items, so that it scrolls
    // over all of them.
    static void FitContent(engine::Object& content);
    void ShowToast(const std::string& key);
    void ShowPreview(const std::string& themeId);
    // The choice applied to the table now.
    void TakeCurrentChoice();

    static const std::vector<ThemeData>& Catalogue(int page);
    engine::Object* GridOf(int page) const;

    std::array<std::size_t, 3> loaded{};
    std::array<engine::TaskHandle, 3> loaders{};
    engine::ListenerId starListener = 0;
};

}  // namespace brimlow
