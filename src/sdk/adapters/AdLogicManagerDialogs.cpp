// SPDX-License-Identifier: MIT
// AdLogicManager: the quit dialogs, the consent dialog and the new-version dialog.
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "sdk/adapters/AdLogicManager.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/DataGDPRConfirm.h"
#include "sdk/ads/ObjectWatch.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/AdUtils.h"
#include "sdk/ui/QXCommonMsgDialog.h"
#include "sdk/ui/QXQuitWindow.h"
#include "sdk/ui/SelfAdQuitDialog.h"
#include "sdk/ui/UIGDPRConfirmDialog.h"

namespace QX {

namespace {

// Shows and closes the SDK's dialogs on the ad canvas. The quit dialogs are made on demand and
// remembered in uiQuitDialog and uiQuit, slots that ObjectWatch empties when the dialog goes, so a
// later ShowQuit makes a new one. The consent and new-version dialogs are not remembered;
// CloseSelfAdDialog finds dialogs by searching the canvas instead.
constexpr const char* UPGRADE_TITLE = "Upgrade";
constexpr const char* UPGRADE_TEXT = "There is a New Version Available. \n Get new Version now!";

// An empty slot counts as inactive, and so does a dialog whose parent is hidden.
bool Active(const engine::Object* dialog) {
    return dialog != nullptr && dialog->IsActiveInHierarchy();
}

}  // namespace

// A float dialog of whatever kind found on the canvas blocks the quit dialog. That includes an
// open quit dialog, so repeated calls of ShowQuit do not stack up.
bool AdLogicManager::CanShowQuit() const {
    if (canvasGo == nullptr) return false;
    return canvasGo->GetComponentsInChildren<QXFloatDialog>().empty();
}

bool AdLogicManager::IsQuitDialogActive() const {
    return Active(uiQuitDialog) || Active(uiQuit);
}

void AdLogicManager::ShowQuit() {
    if (canvasGo == nullptr || !CanShowQuit()) return;
    AdSdk* sdk = AdSdk::Instance();
    SelfAdCampaign* campaign = sdk != nullptr ? sdk->GetQuitSelfAdCampaign() : nullptr;
    // A campaign can only come from a live AdSdk, so testing it first also covers the null case of
    // sdk.
    if (campaign != nullptr && sdk->IsShowSelfAd()) {
        // The dialogs go when they close; a watched slot forgets them then.
        if (uiQuitDialog == nullptr)
            if (auto* made = QXFloatDialog::Create<SelfAdQuitDialog>(canvasGo, SelfAdQuitDialog::TEMPLATE))
                ObjectWatch::Watch(made->GetObject(), uiQuitDialog);
        if (uiQuitDialog == nullptr) return;
        auto& dialog = *uiQuitDialog->GetComponent<SelfAdQuitDialog>();
        // Set at every showing, before the dialog is shown: the campaign and the screen's
        // orientation may differ from last time.
        dialog.adUnit = campaign;
        dialog.isPortrait = AdSdk::IsScreenPortrait(GetEngine());
        dialog.ShowQuitDialog();
        return;
    }
    if (uiQuit == nullptr)
        if (auto* made = QXFloatDialog::Create<QXQuitWindow>(canvasGo, QXQuitWindow::TEMPLATE))
            ObjectWatch::Watch(made->GetObject(), uiQuit);
    if (uiQuit != nullptr) uiQuit->GetComponent<QXQuitWindow>()->Show(true);
}

bool AdLogicManager::CloseSelfAdDialog() {
    if (canvasGo == nullptr) return false;
    // The list is taken before the first Close, so dialogs leaving the canvas do not disturb the
    // loop, and the result still tells whether there were some.
    const std::vector<QXFloatDialog*> shown = canvasGo->GetComponentsInChildren<QXFloatDialog>();
    for (QXFloatDialog* dialog : shown) dialog->Close(true);
    return !shown.empty();
}

void AdLogicManager::ShowGDPRDialog(engine::Object* canvas) {
    const DataGDPRConfirm* consent = DataGDPRConfirm::Instance();
    if (consent == nullptr || !consent->GetGDPRFirstShow()) return;
    engine::Object* parent = canvas != nullptr ? canvas : canvasGo;
    if (auto* dialog = QXFloatDialog::Create<UIGDPRConfirmDialog>(parent, UIGDPRConfirmDialog::TEMPLATE))
        dialog->Show(true);
}

void AdLogicManager::ShowUpgradeDialog() {
    ShowUpgradeDialog(canvasGo);
}

void AdLogicManager::ShowUpgradeDialog(engine::Object* canvas) {
    AdConfig* config = AdConfig::Instance();
    if (config == nullptr || canvas == nullptr) return;
    const OptionMap opts = config->GetOpts("app_opts");
    // Only 2 and 3 show a dialog; the default 0 and other values show nothing. Mode 3 passes the
    // opener alone, mode 2 adds a second, empty callback.
    const int mode = AdConfig::GetOptAsInt(opts, "force_redirect", 0);
    // The opener takes http(s) addresses only; anything else is refused there and logged.
    const std::string url = AdUtils::UrlUnescape(AdConfig::GetOptAsString(opts, "redirect_url", ""));
    engine::Platform& platform = GetEngine().GetPlatform();
    // The address is captured by value because the button is pressed long after this function has
    // returned.
    Callback<> open([&platform, url] { platform.OpenUrl(url); });
    if (mode == 3)
        QXCommonMsgDialog::Show(UPGRADE_TITLE, UPGRADE_TEXT, open, canvas);
    else if (mode == 2)
        QXCommonMsgDialog::Show(UPGRADE_TITLE, UPGRADE_TEXT, open, Callback<>{}, canvas);
}

}  // namespace QX
