// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "control/NoMoreMoveStyle.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace brimlow {

// Tells the player that no move is left (or offers the magic wand) and offers a free move for
// a rewarded video: a video watched to its end closes the prompt, and the wand then plays one
// move without spending a charge (Game_MagicUse with true). Without a video the offer is greyed.
// Once the table can no longer be won, it also offers the rewind to where it still could be.
class UINoMoreMove : public UIMyDialog {
public:
    using Style = NoMoreMoveStyle;
    static constexpr std::string_view TEMPLATE = "UINoMoreMove";

    engine::Text* titleText = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* useBtn = nullptr;
    engine::Button* getAnotherBtn = nullptr;
    engine::Object* btnDisableImage = nullptr;
    // While the table can no longer be won (see KlondikeManager::GetWinnability).
    engine::Button* rewindBtn = nullptr;
    engine::Text* neverWinnableText = nullptr;
    bool getReward = false;
    Style uiStyle = Style::MagicWand;

    void OnCloseBtnClick();
    void OnUseBtnClick();
    void OnGetAnotherBtnClick();
    void OnRewindBtnClick();

    void Bind();
    void Start() override { Bind(); }

protected:
    void BeforeShow() override;
    void AfterClose() override;

private:
    bool bound = false;
};

}  // namespace brimlow
