// SPDX-License-Identifier: MIT
#pragma once

#include "sdk/ui/QXFloatDialog.h"

namespace engine {
class Button;
class Image;
class Object;
class Scene;
}  // namespace engine

namespace QX {

struct SelfAdCampaign;

// The quit dialog with a promotion: a campaign's picture (a click opens its store page), a
// "More games" button doing the same, Exit (the game goes to the background) and a close
// button. Kept clear of the banner like the promotion dialog.
class SelfAdQuitDialog : public QXFloatDialog {
public:
    static constexpr const char* TEMPLATE = "QXAdQuit";
    static constexpr const char* RECOMMEND_EVENT = "AD_RECOMMEND_QUIT";

    engine::Object* boxRectTrans = nullptr;
    engine::Image* uiAdImage = nullptr;
    engine::Button* uiCloseBtn = nullptr;
    engine::Button* uiMoreBtn = nullptr;
    engine::Button* uiExitBtn = nullptr;
    engine::Button* uiAdImg = nullptr;  // the picture as a button
    bool isPortrait = true;
    SelfAdCampaign* adUnit = nullptr;
    engine::Object* uiChild = nullptr;  // the picture's object, shown once the picture is set

    // Opens the dialog and, with a campaign, loads its picture for `isPortrait`.
    void ShowQuitDialog();
    void BeforeShow() override;
    void OnAdClick();
    void OnExitBtn();
    void OnCancelBtn() { Close(true); }

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);
};

}  // namespace QX
