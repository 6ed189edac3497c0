// SPDX-License-Identifier: MIT
#pragma once

// UIController: the screen controller of the table scene. It shows dialogs in a tracked order
// so that the back key closes the topmost one, turns the game's UI messages into dialogs, puts
// the theme's background on the table, and offers message boxes and a toast. Split by concern:
//   UIController.cpp         showing and closing, the back key, the table as a dialog, messages
//   UIControllerOpeners.cpp  the openers of the dialogs, the message boxes and the toast
//   UIControllerTheme.cpp    the table background of the current theme
//   UIControllerPrompts.cpp  the result screen, the reward dialogs, the prompts, the guides,
//                            the language list, the developer panel and the loading cover
//   UIControllerDaily.cpp    the daily calendar, the theme screen and their tips
//   UIControllerProgress.cpp the options screen's export and import of the progress file

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control/GameStart.h"
#include "control/NoMoreMoveStyle.h"
#include "control/ScreenControl.h"
#include "data/RewardData.h"
#include "data/ThemeData.h"
#include "data/UDDaily.h"
#include "engine/Component.h"
#include "engine/MessageDispatcher.h"
#include "engine/Task.h"
#include "sdk/core/Callback.h"
#include "ui/framework/UIDialog.h"

namespace Velquor {
class UIDialog;
}

// The star-collect effect (outside the game's namespace, as its template's component).
class UIStarGet;

namespace engine {
class Object;
}

namespace brimlow {

class UIBottom;
class UICollectGift;
class UIDev;
class UICardLockTip;
class UIDaily;
class UIDailyTip;
class UIFloatTip;
class UIGameComplete;
class UIGuide;
class UIImportProgress;
class UILanguage;
class UILoading;
class UIMenu;
class UIMessageDialog;
class UINoMoreMove;
class UIOpenGift;
class ProgressImport;
class UIOption;
class UIRate;
class UIRewardsVideo;
class UIStatistics;
class UITheme;
class UIThemeNew;
class UIThemeTip;

class UIController : public engine::Component, public ScreenControl {
public:
    // The controller of the running scene; null when there is none.
    static UIController* Instance() { return instance; }

    // --- scene wiring (before the scene starts) ---
    // Dialogs made on first use and message boxes go under it.
    engine::Object* canvasGo = nullptr;
    // Holds the table background as its child.
    engine::Object* themeParent = nullptr;
    UIBottom* uiBottom = nullptr;
    UIMenu* uiMenu = nullptr;
    UIOption* uiOption = nullptr;
    UIStatistics* uiStatistics = nullptr;
    // The table itself, hidden while a full-screen dialog covers it.
    Velquor::UIDialog* uiGame = nullptr;
    // Made on first use.
    UIFloatTip* uiFloatTip = nullptr;

    UIController();
    ~UIController() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- showing and closing ---
    // Refused (logged) while the game plays by itself; the dialog goes to the top of the order.
    void Show(Velquor::UIDialog* dialog, bool playAnim);
    // The dialog keeps its place in the order.
    void Close(Velquor::UIDialog* dialog, bool playAnim);
    // Through the scene's controller, or the dialog's own Close without one.
    static void CloseDialog(Velquor::UIDialog* dialog, bool playAnim);
    void ShowTopDialog(Velquor::UIDialog* dialog);
    // Closes the topmost open dialog; false when none is open.
    bool OnBackKeyDown() override;
    // Shows or hides the table; hiding first stops a hint shown on it.
    void ShowGame(bool active, bool anim);
    // Dialogs shown through Show, in the order of their last showing.
    const std::vector<Velquor::UIDialog*>& DialogList() const { return dialogList; }
    // The open dialogs of the order, bottom to top.
    std::vector<Velquor::UIDialog*> OpenDialogs() const;
    // A dialog of the order is open: it covers the table.
    bool IsTableCovered() const;
    // The back key leaves this dialog open (a result screen that must be answered).
    void KeepOnBackKey(Velquor::UIDialog* dialog);
    // A dialog that goes away leaves the order.
    void Forget(Velquor::UIDialog& dialog);

    // --- openers ---
    void ShowMenu();
    void ShowOption();
    void ShowStatistics();

    // --- message boxes (each call makes a new box under canvasGo; none when refused) ---
    // Cancel only closes the box.
    UIMessageDialog* ShowMessageDialog(const std::string& title, const std::string& content,
                                       QX::Callback<> comfirmCallback);
    UIMessageDialog* ShowMessageNYDialog(const std::string& title, const std::string& content,
                                         QX::Callback<> cancelCallback, QX::Callback<> comfirmCallback);
    UIMessageDialog* ShowMessageYNDialog(const std::string& title, const std::string& content,
                                         QX::Callback<> cancelCallback, QX::Callback<> comfirmCallback);
    // A box with one button, shown once the table has been set up and rests.
    void ShowNoticeWhenReady(std::string content);

    // --- toast ---
    // Made on first use; shown outside the order of dialogs.
    void ShowFloatTip(const std::string& text);

    // --- the result screen, rewards and prompts (UIControllerPrompts.cpp) ---
    // Placed in the scene (PlacePromptDialogs).
    UIGameComplete* uiGameComplete = nullptr;
    UILanguage* uiLanguage = nullptr;
    UILoading* uiLoading = nullptr;
    // Made on first use by their openers.
    UIRewardsVideo* uiRewardsVideo = nullptr;
    UICollectGift* uiCollectGift = nullptr;
    UIOpenGift* uiOpenGift = nullptr;
    UINoMoreMove* uiNoMoreMove = nullptr;
    UIGuide* uiGuide = nullptr;
    UIGuide* uiDailyGuide = nullptr;
    ::UIStarGet* uiStarGet = nullptr;
    UIRate* uiRate = nullptr;
    UIDev* uiDev = nullptr;

    // Makes the result screen, the language list and the loading cover under canvasGo, hidden.
    void PlacePromptDialogs();
    void ShowRewardVideo(const RewardData& data);
    void ShowCollectGift(const RewardData& data);
    void ShowOpenGift(const RewardData& data);
    void ShowNoMoreMove(NoMoreMoveStyle style);
    // The guide's after-close callback becomes the given one.
    void ShowGuide(QX::Callback<> afterCloseCallback);
    void ShowDailyGuide();
    void ShowRate(QX::Callback<> afterCloseCallback);
    void ShowDev();
    // The star flies to the counter, then gameStart is dealt.
    void ShowEFStarCollect(const GameStart& gameStart);
    void InitLoading() override;
    void HideLoading() override;
    // A result screen still open when a deal begins (the driver deals without its button) goes.
    void OnDeal() override;
    // --- the daily calendar, the theme screen and their tips (UIControllerDaily.cpp) ---
    // Placed in the scene, hidden, by PlaceDailyAndTheme.
    UIDaily* uiDaily = nullptr;
    UITheme* uiTheme = nullptr;
    // Made on first use.
    UIDailyTip* uiDailyTip = nullptr;
    UIThemeTip* uiThemeTip = nullptr;
    UICardLockTip* uiCardLockTip = nullptr;
    UIThemeNew* uiThemeNew = nullptr;
    // Makes uiDaily and uiTheme under canvasGo (before the scene starts).
    void PlaceDailyAndTheme();
    // The daily calendar; data (a daily just won) asks for its crown and medal.
    void ShowDaily(std::optional<UDDaily> data);
    void ShowTheme();
    void ShowDailyTip() override;
    void ShowThemeTip();
    void ShowCardTip();
    // Offers to apply a theme just won; the callback runs once the dialog has closed.
    void ShowThemeNew(const ThemeData& data, QX::Callback<> afterCloseCallback);

    // --- the progress file (UIControllerProgress.cpp) ---
    // Made on first use.
    UIImportProgress* uiImportProgress = nullptr;
    // A dated file in the data folder's exports/; a toast shows where, or why not.
    void ExportProgress();
    // The newest file of exports/, checked, then the question; a toast for none, a refusal or the result.
    void ImportProgress();

    // --- background ---
    static constexpr std::string_view THEME_TEMPLATE = "Prefabs/Theme/{0}";
    void SetGameTheme();
    // An instance of the theme's background template; none when there is no such template.
    engine::Object* CreateBgTheme(const std::string& themeName);

private:
    void Listen(std::string_view name, engine::MessageDispatcher::Handler handler);
    void ListenDailyAndTheme();
    void ListenProgress();
    void ApplyImport(const ProgressImport& progress);
    // The dialog of a template made on first use under canvasGo.
    template <class T>
    T* MakeOnce(T*& field, std::string_view name);
    engine::Task NoticeTask(std::string content);
    // The messages of the result screen, the rewards and the prompts.
    void ListenPrompts();

    static inline UIController* instance = nullptr;

    std::vector<Velquor::UIDialog*> dialogList;
    std::vector<Velquor::UIDialog*> keptOnBackKey;
    std::vector<std::pair<std::string, engine::ListenerId>> listeners;
};

template <class T>
T* UIController::MakeOnce(T*& field, std::string_view name) {
    if (field == nullptr && canvasGo != nullptr) field = Velquor::UIDialog::Create<T>(canvasGo, name);
    return field;
}

}  // namespace brimlow
