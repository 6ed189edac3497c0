// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MessageDispatcher.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace brimlow {

// The bottom bar of the table: the game's buttons in a row (reversed for left-handed play), the
// player's star and coin counters above its end, the badge for new themes, the fold arrow and a
// short toast. Tapping the table's background folds the bar in and out.
class UIBottom : public engine::Component {
public:
    static constexpr float FOLD_TIME = 0.5f;
    static constexpr float BUTTONS_FOLDED_Y = -560;
    static constexpr float COUNTERS_FOLDED_X = 500;
    static constexpr float STAR_Y = 200;
    static constexpr float COIN_Y = 280;
    static constexpr float TOAST_SCALE_TIME = 0.5f;
    static constexpr float TOAST_HOLD_TIME = 1;
    // Banners lie over the bottom of the screen, this high in canvas units: while one shows, the
    // bar and its counters stand above it, or the banner would cover the game's buttons.
    static constexpr float BANNER_ROOM = 100;

    engine::Object* pannel = nullptr;
    engine::Object* arrow = nullptr;
    bool menuActive = true;
    engine::Object* toast = nullptr;
    engine::Text* toastText = nullptr;
    engine::Text* starText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Object* starRectTrans = nullptr;
    engine::Object* coinRectTrans = nullptr;
    // The bar's buttons, siblings in one row, in their right-handed order.
    std::vector<engine::Object*> btnTrans;
    engine::Object* newThemeTip = nullptr;
    // Where collected stars fly to (the star counter's picture).
    engine::Object* starTargetTrans = nullptr;
    bool isShowToast = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Unfolds (true) or folds the bar in, over FOLD_TIME.
    void ShowBottom(bool active);
    // Dropped while another toast shows.
    void ShowToast(const std::string& text);
    void SetMenuBottons();
    void SetStar();
    void SetNewThemeTip();

private:
    void Listen(std::string_view name, engine::MessageDispatcher::Handler handler);

    std::vector<std::pair<std::string, engine::ListenerId>> listeners;
    bool aboveBanner = false;
};

}  // namespace brimlow
