// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"

namespace engine {
class Button;
class Image;
class Object;
class Scene;
}  // namespace engine

namespace QX {

struct SelfAdCampaign;

// The self-promotion icon a screen may carry: the icon of the next recommended campaign; a
// tap opens that campaign in the promotion dialog. Hidden until the screen calls ShowAdIcon.
class UIGiftIcon : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "UIGiftIcon";
    static constexpr const char* RECOMMEND_EVENT = "AD_RECOMMEND_ICON";
    static constexpr const char* TRACKING = "IconInterstitial";

    engine::Object* uiGiftGo = nullptr;
    engine::Image* uiGift = nullptr;
    engine::Button* uiGiftBtn = nullptr;
    // Hide after one tap instead of showing the next campaign.
    bool oneTime = false;
    int refreshSeconds = 0;
    SelfAdCampaign* currentCampaign = nullptr;

    void ShowAdIcon();
    void OnAdIconClick();
    void HideIcon();

    // The template "Prefabs/UIGiftIcon": a 128 x 128 icon.
    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);
};

}  // namespace QX
