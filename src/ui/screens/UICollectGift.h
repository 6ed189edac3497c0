// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "data/RewardData.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace brimlow {

// Shows a reward just received (the charges are already added); once closed, the wand's
// counter refreshes (UI_MagicRefresh).
class UICollectGift : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UICollectGift";

    engine::Button* okBtn = nullptr;
    engine::Text* countText = nullptr;
    RewardData data{RewardType::MagicWand, 1};

    void Bind();
    void Start() override { Bind(); }

protected:
    void BeforeShow() override;
    void AfterClose() override;

private:
    bool bound = false;
};

}  // namespace brimlow
