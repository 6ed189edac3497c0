// SPDX-License-Identifier: MIT
#include "sdk/ui/SelfAdQuitDialog.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/selfpromo/SelfAdCampaign.h"
#include "sdk/selfpromo/SelfAdWrapper.h"
#include "sdk/ui/QXQuitWindow.h"
#include "sdk/ui/QXWidgets.h"
#include "sdk/ui/UIUtils.h"

namespace QX {

using namespace QXWidgets;

// Offers a campaign's picture, "More games" and Exit when the player is about to quit. `adUnit`
// and `isPortrait` are to be set before `ShowQuitDialog`, which opens the dialog and starts the
// picture task. The picture and "More games" share `OnAdClick`; the handlers rely on the pointers
// that `Build` stores.
void SelfAdQuitDialog::ShowQuitDialog() {
    // Here `uiChild` is the picture alone, so title and buttons stay usable while it loads.
    if (uiChild) uiChild->SetActive(false);
    Show(true);
    // Without a campaign the dialog is open all the same, just with no picture.
    if (adUnit == nullptr || uiAdImage == nullptr) return;
    StartTask(UIUtils::SetTexture(*uiAdImage, adUnit->GetInterstitial(isPortrait), [this] {
        if (uiChild) uiChild->SetActive(true);
    }));
}

void SelfAdQuitDialog::BeforeShow() {
    if (boxRectTrans)
        UIUtils::InsetForBanner(*boxRectTrans, AdSdk::BANNER_POSITION, SelfAdWrapper::BANNER_HEIGHT);
}

void SelfAdQuitDialog::OnAdClick() {
    if (adUnit == nullptr) return;
    UIUtils::OpenCampaign(*adUnit, RECOMMEND_EVENT, GetEngine().GetPlatform());
    // The dialog goes once the store page has been asked for; the promotion dialog, by contrast,
    // stays open after a click.
    Close(true);
}

void SelfAdQuitDialog::OnExitBtn() {
    CloseAndSendToBackground(*this);
}

engine::Object& SelfAdQuitDialog::Build(engine::Scene& scene, engine::Object* parent) {
    auto& dialog = NewTemplate<SelfAdQuitDialog>(scene, parent, TEMPLATE);
    engine::Object& safe = *dialog.safeArea;
    engine::Object& box = Area(safe, "Box", {0, 0}, {1, 1});
    dialog.boxRectTrans = &box;
    // The anchors leave 88% of the box's width: 633.6 of 720 units.
    engine::Object& panel = Area(box, "Panel", {0.06f, 0.05f}, {0.94f, 0.95f});
    Fill(panel, PANEL);
    Label(Area(panel, "Title", {0, 0.9f}, {1, 1}, 12), "Before you go...", 40, INK, true);

    // Fills the band from 0.2 to 0.9 of the panel's height, between the button row (up to 0.17)
    // and the title (from 0.9).
    engine::Object& child = Area(panel, "Picture", {0.04f, 0.2f}, {0.96f, 0.9f});
    engine::Image& image = Fill(child, engine::CLEAR);
    image.preserveAspect = true;
    dialog.uiAdImage = &image;
    dialog.uiChild = &child;
    dialog.uiAdImg = &child.AddComponent<engine::Button>();
    dialog.uiAdImg->AddListener([&dialog] { dialog.OnAdClick(); });

    engine::Object& row = Area(panel, "Buttons", {0, 0.03f}, {1, 0.17f});
    // Wider than the standard button: "More games" stays on one line.
    const engine::Vec2 size{260, BUTTON_SIZE.y};
    // Centres at -145 and 145 with a width of 260 put the buttons at -275..-15 and 15..275: a gap
    // of 30, and 550 units in all, within the panel's 633.6 on a 720-wide box.
    dialog.uiMoreBtn =
        &Button(Box(row, "More", size, {-145, 0}), "More games", ACCENT, [&dialog] { dialog.OnAdClick(); });
    dialog.uiExitBtn =
        &Button(Box(row, "Exit", size, {145, 0}), "Exit", GREY, [&dialog] { dialog.OnExitBtn(); });
    engine::Object& close = Pinned(panel, "Close", {1, 1}, {72, 72}, {-8, -8});
    dialog.uiCloseBtn = &Button(close, "X", GREY, [&dialog] { dialog.OnCancelBtn(); });
    return dialog.GetObject();
}

}  // namespace QX
