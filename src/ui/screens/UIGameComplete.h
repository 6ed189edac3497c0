// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ThemeData.h"
#include "data/UDDaily.h"
#include "data/UDGameScore.h"
#include "engine/Task.h"
#include "ui/framework/UIMyDialog.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace brimlow {

class ArtPicture;
class CardsLeave;
class Control;

// The result screen of a won game (template "UIGameComplete", placed in the scene). As it
// opens, the won cards leave the table; then the score and the earned star and coins arrive,
// the five-win progress bar fills and, when it completes, its reward (a theme or five stars)
// flies in. The main button deals the next game in the same mode (through the rate prompt when
// that is due) or, after a daily challenge, returns to the calendar with the day just won.
// The back key cannot dismiss it.
class UIGameComplete : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIGameComplete";

    // The screen's animation states and triggers (played on the part each one moves).
    static constexpr std::string_view ANIM_BUTTON_RESET = "ButtonReset";
    static constexpr std::string_view ANIM_RECORD_RESET = "RecordReset";
    // The reward panel hidden in its place until it flies in.
    static constexpr std::string_view ANIM_GIFT_RESET = "GiftReset";
    static constexpr std::string_view TRIGGER_SHOW_NEW_RECORD = "OnTriggerShowNewRecord";
    static constexpr std::string_view TRIGGER_COLLECT_GIFT_IN = "OnTriggerCollectGiftIn";
    static constexpr std::string_view TRIGGER_SHOW_NEW_GAME_BTN = "OnTriggerShowNewGameBtn";

    // The sequence's beats, in seconds. The reward's two holds are shorter than a slow
    // reveal would take, so that even a record and a reward leave the main button usable
    // within about four seconds of the win.
    static constexpr float RECORD_WAIT = 0.5f;
    static constexpr float BAR_TIME = 0.5f;
    static constexpr float BAR_TEXT_AT = 0.4f;
    static constexpr float AFTER_BAR = 0.1f;
    static constexpr float GIFT_IN_WAIT = 1.0f;
    static constexpr float REWARD_HOLD = 1.2f;
    static constexpr float AFTER_STARS = 0.1f;
    // How long the score and the counters take to count up to their values.
    static constexpr float COUNT_TIME = 0.6f;

    // One animation of the screen: a name, the animator of the part it moves and its clip.
    struct Animation {
        std::string name;
        engine::Animator* animator = nullptr;
        std::string clip;
    };

    UDGameScore udGameScore;
    engine::Text* scoreText = nullptr;
    engine::Text* stepText = nullptr;
    engine::Text* timeText = nullptr;
    engine::Button* newGameBtn = nullptr;
    engine::Text* newGameText = nullptr;
    engine::Text* progressText = nullptr;
    // "Wins to the next reward: N" above the bar.
    engine::Text* progressCaption = nullptr;
    Control* control = nullptr;
    // The screen's animations by name (the "animation controller" of its parts).
    std::vector<Animation> gameCompleteAnimator;
    engine::Object* progressBg = nullptr;
    engine::Object* progressBar = nullptr;
    engine::Object* rewardTheme = nullptr;
    ArtPicture* rewardThemeImage = nullptr;
    engine::Object* rewardStar = nullptr;
    engine::Text* rewardStarText = nullptr;
    engine::Text* starText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Text* addStarText = nullptr;
    engine::Text* addCoinText = nullptr;
    engine::Button* starRewardVideoBtn = nullptr;
    engine::Object* recordBadge = nullptr;
    CardsLeave* cardsLeave = nullptr;
    UDDaily currentUDDaily;
    std::optional<ThemeData> themeData;

    void Set(const UDGameScore& score) { udGameScore = score; }
    // The bar shows value of five wins, at once.
    void SetProgressBar(int value);
    void SetReward();
    // Books a daily win (the first one of that day) and keeps the crown and medal to show.
    void UpdateDaily();
    engine::Task DoCompleteAnim();
    engine::Task DoProgressBarAnim(int value);
    void StartGame();
    void OnNewGameClick();
    void OnStarRewardVideoClick();
    // Plays a named animation of the screen; false when it has none of that name.
    bool Play(std::string_view name);
    // True once the main button has come into view and can be pressed.
    bool IsNewGameReady() const;

    // Binds the buttons (once); the template does it as it makes the screen.
    void Bind();
    void Start() override { Bind(); }

protected:
    void BeforeShow() override;
    void AfterShow() override;
    void AfterClose() override;

private:
    // Counts a label up to `to` from `from` over COUNT_TIME.
    void CountUp(engine::Text* label, int from, int to, const std::string& prefix = "");
    void ShowProgressCaption(int value);

    bool bound = false;
    engine::TaskHandle sequence;
};

}  // namespace brimlow
