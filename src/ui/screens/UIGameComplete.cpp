// SPDX-License-Identifier: MIT
#include "ui/screens/UIGameComplete.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "control/Control.h"
#include "control/KlondikeManager.h"
#include "data/Calendar.h"
#include "data/I18NManager.h"
#include "data/PlayerManager.h"
#include "data/SoundManager.h"
#include "data/ThemeManager.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "game/EventManager.h"
#include "game/Klondike.h"
#include "game/MsgType.h"
#include "game/SoundRes.h"
#include "sdk/ads/RateController.h"
#include "sdk/core/QXLog.h"
#include "ui/framework/Container.h"
#include "ui/screens/CardsLeave.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/UIController.h"
#include "ui/screens/VideoOffer.h"
#include "view/ArtPicture.h"
#include "view/ResourcesTools.h"

namespace brimlow {
namespace {

// Fills the result screen from udGameScore and plays it as a timed sequence. BeforeShow puts
// everything into its starting state and starts the counters, AfterShow runs DoCompleteAnim, and
// AfterClose stops that task. The main button's interactable flag is the gate: Play clears it on
// the reset and sets it on the final trigger, and OnNewGameClick checks it before closing and
// going on to StartGame. Set must be called before the screen is shown, since the figures are read
// from that score.
constexpr int PROGRESS_MAX = PlayerManager::WinProgressMax;

void PlaySound(std::string_view name) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(name);
}

void SetText(engine::Text* label, std::string text) {
    if (label != nullptr) label->text = std::move(text);
}

// The pose a state ends in, at once (the reset states).
void Settle(engine::Animator& animator, std::string_view clip) {
    if (!animator.GetObject().IsActiveInHierarchy() || !animator.Play(clip)) return;
    // Advancing by the largest float takes the clip to its end in a single step.
    animator.Advance(std::numeric_limits<float>::max());
}

}  // namespace

void UIGameComplete::Bind() {
    if (bound) return;
    bound = true;
    if (newGameBtn != nullptr) newGameBtn->AddListener([this] { OnNewGameClick(); });
    if (starRewardVideoBtn != nullptr) starRewardVideoBtn->AddListener([this] { OnStarRewardVideoClick(); });
}

bool UIGameComplete::Play(std::string_view name) {
    bool found = false;
    const bool reset = name == ANIM_BUTTON_RESET || name == ANIM_RECORD_RESET || name == ANIM_GIFT_RESET;
    // The loop goes on after a match because several parts may share a name: both reward panels
    // answer to GiftReset, and the inactive one is passed over. The result says whether the name
    // has an animator, even if that part is inactive and nothing moved.
    for (const Animation& a : gameCompleteAnimator) {
        if (a.name != name || a.animator == nullptr) continue;
        found = true;
        if (reset) {
            Settle(*a.animator, a.clip);
        } else if (a.animator->GetObject().IsActiveInHierarchy()) {
            a.animator->Play(a.clip);
            a.animator->Rewind();
        }
    }
    // The main button takes presses only while in view.
    if (newGameBtn != nullptr && name == ANIM_BUTTON_RESET) newGameBtn->interactable = false;
    // Presses count from the moment the trigger is played, not from the end of its clip.
    if (newGameBtn != nullptr && name == TRIGGER_SHOW_NEW_GAME_BTN) newGameBtn->interactable = true;
    return found;
}

bool UIGameComplete::IsNewGameReady() const {
    return newGameBtn != nullptr && newGameBtn->interactable && GetDialogActiveSelf();
}

void UIGameComplete::BeforeShow() {
    // No slide-in sound of the base: the win has its own.
    if (starRewardVideoBtn != nullptr) starRewardVideoBtn->GetObject().SetActive(false);
    // SetReward fills this only for a theme reward; a theme kept from an earlier win would
    // otherwise be presented again at the end of the sequence.
    themeData.reset();
    // The ribbon lies over the score tile, as wide as its text in the current language
    // (measured at its full size: texts measure as drawn).
    if (recordBadge != nullptr) {
        engine::RectTransform& ribbon = recordBadge->Transform();
        ribbon.localScale = {1, 1};
        ribbon.sizeDelta = Velquor::Container::MinSizeOf(*recordBadge, 0);
    }
    Play(ANIM_BUTTON_RESET);
    // Comes after the ribbon is measured, since the reset pose may change the scale that was just
    // set to 1.
    Play(ANIM_RECORD_RESET);
    SetText(scoreText, std::to_string(udGameScore.Score));
    SetText(timeText, udGameScore.Time);
    SetText(stepText, std::to_string(udGameScore.Step));
    // The bar starts from the progress before this win, and DoProgressBarAnim later moves it to
    // the new one. With 2 wins before and 3 now, it grows from 0.4 to 0.6 of the track.
    SetProgressBar(udGameScore.OldWinProgress);
    PlaySound(SoundRes::victory);
    const bool daily = udGameScore.Mode == GameMode::Daily;
    // The day is booked here, before the main button can be pressed, because StartGame hands the
    // result to the calendar.
    if (daily) UpdateDaily();
    if (newGameText != nullptr)
        ScreenBuild::Localized(*newGameText).SetKey(daily ? "menu.ok" : "menu.newGame");
    SetText(addStarText, "+" + std::to_string(udGameScore.AddStar));
    SetText(addCoinText, "+" + std::to_string(udGameScore.AddCoin));
    SetText(starText, std::to_string(udGameScore.OldStar));
    SetText(coinText, std::to_string(udGameScore.OldCoin));
    SetReward();

    // What arrives: the cards leave, the score counts up, the star and coins drop in.
    if (cardsLeave != nullptr)
        if (const KlondikeManager* manager = KlondikeManager::Instance(); manager && manager->GetGame())
            cardsLeave->Play(*manager->GetGame());
    // Replaces the full score written above with 0 and counts up from there.
    CountUp(scoreText, 0, udGameScore.Score);
    // OldStar is where this count ends, so the earned stars are taken off for its start: 12 with 1
    // added counts from 11 to 12. A star reward is counted separately, later in the sequence.
    CountUp(starText, udGameScore.OldStar - udGameScore.AddStar, udGameScore.OldStar);
    CountUp(coinText, udGameScore.OldCoin - udGameScore.AddCoin, udGameScore.OldCoin);
}

void UIGameComplete::CountUp(engine::Text* label, int from, int to, const std::string& prefix) {
    if (label == nullptr) return;
    // Keeps the start between 0 and the target. From -2 to 1 starts at 0; from 4 to 3 starts at 3,
    // which equals the target, so the label is set and no tween is made.
    from = std::max(0, std::min(from, to));
    label->text = prefix + std::to_string(from);
    if (from == to) return;
    // The half added before the cast rounds to the nearest whole number: 2.6 shows as 3, where the
    // cast alone would give 2.
    GetEngine()
        .GetTweens()
        .Value(
            static_cast<float>(from), static_cast<float>(to), COUNT_TIME,
            [label, prefix](float v) { label->text = prefix + std::to_string(static_cast<int>(v + 0.5f)); })
        .SetEase(engine::Ease::OutCubic);
}

void UIGameComplete::SetProgressBar(int value) {
    value = std::clamp(value, 0, PROGRESS_MAX);
    if (progressBar != nullptr) {
        engine::RectTransform& t = progressBar->Transform();
        t.anchorMin = {0, 0};
        // The right anchor is the filled share of the track, so 3 of 5 wins gives 0.6. The cast
        // keeps this from being an integer division, which would give 0 for anything short of
        // full.
        t.anchorMax = {static_cast<float>(value) / PROGRESS_MAX, 1};
        t.sizeDelta = {0, 0};
        t.anchoredPosition = {0, 0};
        // At 0 the fill is switched off; DoProgressBarAnim switches it on again before it grows.
        progressBar->SetActive(value > 0);
    }
    SetText(progressText, fmt::format("{}/{}", value, PROGRESS_MAX));
    ShowProgressCaption(value);
}

void UIGameComplete::ShowProgressCaption(int value) {
    if (progressCaption == nullptr) return;
    const int left = PROGRESS_MAX - std::clamp(value, 0, PROGRESS_MAX);
    const I18NManager* i18n = I18NManager::Instance();
    // A full bar announces the next round: 5 of 5 leaves 0, so the caption says 5, while 3 of 5
    // says 2.
    const int wins = left == 0 ? PROGRESS_MAX : left;
    progressCaption->text =
        i18n != nullptr ? i18n->Localize("complete.winsToReward", wins) : std::to_string(wins);
    progressCaption->language = LocalizedText::LanguageCode();
}

void UIGameComplete::SetReward() {
    if (rewardTheme != nullptr) rewardTheme->SetActive(false);
    if (rewardStar != nullptr) rewardStar->SetActive(false);
    // A theme goes before stars, so at most one of the two panels is shown.
    if (!udGameScore.getThemeReward.empty()) {
        const ThemeManager* themes = ThemeManager::Instance();
        // If the theme is not found this stays empty: the panel still appears, but DoCompleteAnim
        // goes straight to the main button.
        themeData = themes != nullptr ? themes->GetThemeData(udGameScore.getThemeReward) : std::nullopt;
        if (themeData && rewardThemeImage != nullptr)
            rewardThemeImage->SetSource(ResourcesTools::LoadBackground(themeData->res));
        if (rewardTheme != nullptr) rewardTheme->SetActive(true);
    } else if (udGameScore.getStarReward != 0) {
        SetText(rewardStarText, "+ " + std::to_string(udGameScore.getStarReward));
        if (rewardStar != nullptr) rewardStar->SetActive(true);
    }
    // The panel keeps its room from the start and flies in when the bar completes.
    Play(ANIM_GIFT_RESET);
}

void UIGameComplete::UpdateDaily() {
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) return;
    // A day already solved books nothing and plays nothing on the calendar.
    currentUDDaily = player->GetDaily().RecordWin(udGameScore.Date, udGameScore.Score);
}

void UIGameComplete::AfterShow() {
    // The handle is kept so that AfterClose can stop the sequence at whatever step it has reached.
    sequence = StartTask(DoCompleteAnim());
}

// The waits add up to 0.5 + 0.5 + 0.1 + 1.0 + 1.2 + 0.1 = 3.4 s with a record and a reward, and to
// 0.5 + 0.1 + 0.1 = 0.7 s with neither. A change to one beat moves the moment at which the main
// button becomes usable.
engine::Task UIGameComplete::DoCompleteAnim() {
    if (starRewardVideoBtn != nullptr) starRewardVideoBtn->GetObject().SetActive(VideoOffer::IsReady());
    if (udGameScore.IsNewRecord) {
        Play(TRIGGER_SHOW_NEW_RECORD);
        PlaySound(SoundRes::new_record);
        co_await engine::Seconds(RECORD_WAIT);
    }
    co_await DoProgressBarAnim(udGameScore.WinProgress);
    co_await engine::Seconds(AFTER_BAR);
    const bool rewarded = !udGameScore.getThemeReward.empty() || udGameScore.getStarReward != 0;
    if (rewarded) {
        Play(TRIGGER_COLLECT_GIFT_IN);
        co_await engine::Seconds(GIFT_IN_WAIT);
        PlaySound(SoundRes::reward);
        co_await engine::Seconds(REWARD_HOLD);
        // The completed bar empties for the next round, and its caption starts again from the full
        // number of wins.
        SetProgressBar(0);
        // With 12 stars and a reward of 5 this counts from 12 to 17; with a reward of 0 it just
        // writes the old number.
        CountUp(starText, udGameScore.OldStar, udGameScore.OldStar + udGameScore.getStarReward);
        EventManager::PostMessage(MsgType::UI_PlayerStarChanged);
        co_await engine::Seconds(AFTER_STARS);
    } else {
        EventManager::PostMessage(MsgType::UI_PlayerStarChanged);
        co_await engine::Seconds(AFTER_STARS);
    }
    // With a theme to present, the main button waits for the callback of that screen; otherwise it
    // comes in at once.
    UIController* screens = UIController::Instance();
    if (themeData && screens != nullptr)
        screens->ShowThemeNew(*themeData, [this] { Play(TRIGGER_SHOW_NEW_GAME_BTN); });
    else
        Play(TRIGGER_SHOW_NEW_GAME_BTN);
}

engine::Task UIGameComplete::DoProgressBarAnim(int value) {
    value = std::clamp(value, 0, PROGRESS_MAX);
    if (progressBar != nullptr) {
        engine::RectTransform& t = progressBar->Transform();
        const float to = static_cast<float>(value) / PROGRESS_MAX;
        if (to > 0) progressBar->SetActive(true);
        // Starts from the anchor the bar has now, so SetProgressBar must have placed the old
        // progress first. The tween runs alongside the waits below.
        GetEngine().GetTweens().Value(t.anchorMax.x, to, BAR_TIME, [&t](float v) { t.anchorMax.x = v; });
    }
    // The number changes at 0.4 s, while the bar is still growing; the second wait is the
    // remaining 0.1 s, so the whole step lasts BAR_TIME.
    co_await engine::Seconds(BAR_TEXT_AT);
    SetText(progressText, fmt::format("{}/{}", value, PROGRESS_MAX));
    ShowProgressCaption(value);
    co_await engine::Seconds(BAR_TIME - BAR_TEXT_AT);
}

// Stopping the sequence matters when the screen closes before the last step, as it can through the
// star video; otherwise a later beat could still trigger the main button.
void UIGameComplete::AfterClose() {
    // No slide-out sound. The trigger of the main button is spent: the next showing resets it.
    StopTask(sequence);
    for (const Animation& a : gameCompleteAnimator)
        if (a.name == TRIGGER_SHOW_NEW_GAME_BTN && a.animator != nullptr) a.animator->Stop();
}

void UIGameComplete::OnNewGameClick() {
    if (!IsNewGameReady()) return;
    // Makes IsNewGameReady false at once, so a second press during the closing starts nothing.
    newGameBtn->interactable = false;
    // Closing first: the rate prompt opens above the closing screen, and a deal started at once
    // finds the screen already on its way out.
    UIController::CloseDialog(this, true);
    UIController* screens = UIController::Instance();
    QX::RateController* rate = QX::RateController::Instance();
    // When the prompt is due, the next game waits for its callback.
    if (screens != nullptr && rate != nullptr && rate->IsShowRate())
        screens->ShowRate([this] { StartGame(); });
    else
        StartGame();
}

void UIGameComplete::StartGame() {
    if (udGameScore.Mode == GameMode::Daily) {
        QX::QXLog::Debug("currentUDDaily:" +
                         Calendar::FormatYearMonthDay(Calendar::DateOf(currentUDDaily.date)));
        EventManager::PostMessageData(MsgType::UI_ShowDaily, currentUDDaily);
        return;
    }
    // The control and the message get the same start, so either route asks for the same mode.
    const GameStart start = Control::StartNow(udGameScore.Mode);
    if (control != nullptr)
        control->NewGame(start);
    else
        EventManager::PostMessageData(MsgType::Game_NewGame, start);
}

void UIGameComplete::OnStarRewardVideoClick() {
    VideoOffer::Show([this](bool finished) {
        // An unfinished video gives no star and leaves the result screen open.
        if (!finished) return;
        if (PlayerManager* player = PlayerManager::Instance()) player->SetStar(1, false);
        // The game after the video is a Winnable one, whichever mode was just won.
        GameStart start = Control::StartNow(GameMode::Winnable);
        start.notShowInti = true;
        if (UIController* screens = UIController::Instance()) screens->ShowEFStarCollect(start);
        UIController::CloseDialog(this, true);
    });
}

}  // namespace brimlow
