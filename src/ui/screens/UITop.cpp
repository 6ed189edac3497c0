// SPDX-License-Identifier: MIT
#include "ui/screens/UITop.h"

#include <fmt/format.h>

#include "control/KlondikeManager.h"
#include "data/SettingManager.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/GameScore.h"
#include "game/MsgType.h"
#include "ui/screens/LocalizedText.h"

namespace brimlow {
namespace {

// Writes the score, time and move labels and switches the winnable and lost pills. Start loads the
// captions and registers three listeners: one reloads the captions on a language change, two
// re-evaluate the pill. Update polls the game's score and rewrites the labels only when a figure
// differs from those last shown. OnDestroy has to remove the listeners, because their lambdas hold
// this.
void SetText(engine::Text* label, const std::string& title, const std::string& value) {
    if (label == nullptr) return;
    std::string text = fmt::format("{0} {1}", title, value);
    if (label->text != text) label->text = std::move(text);
}

}  // namespace

void UITop::Start() {
    GetTitleText();
    languageListener = EventManager::AddListener(MsgType::UI_SettingLanguage,
                                                 [this](const engine::Message&) { GetTitleText(); });
    winnableListener =
        EventManager::AddListener(MsgType::UI_Winnable, [this](const engine::Message&) { ShowWinnable(); });
    winnableSettingListener = EventManager::AddListener(MsgType::UI_WinnableSettingChanged,
                                                        [this](const engine::Message&) { ShowWinnable(); });
    // Asked once here, since a message posted before the listeners existed was not heard.
    ShowWinnable();
}

void UITop::OnDestroy() {
    const std::pair<std::string_view, engine::ListenerId*> listeners[] = {
        {MsgType::UI_SettingLanguage, &languageListener},
        {MsgType::UI_Winnable, &winnableListener},
        {MsgType::UI_WinnableSettingChanged, &winnableSettingListener}};
    for (const auto& [name, id] : listeners) {
        // Zero means not registered; the reset below makes a second call remove nothing.
        if (*id != 0) EventManager::RemoveListener(name, *id);
        *id = 0;
    }
}

void UITop::ShowWinnable() {
    const KlondikeManager* game = KlondikeManager::Instance();
    const SettingManager* settings = SettingManager::Instance();
    // Without a settings manager the pill counts as switched on.
    const bool on = settings == nullptr || settings->Winnable();
    // Unknown matches neither badge, so no game or a switched-off option hides both.
    const Winnability verdict = game != nullptr && on ? game->GetWinnability() : Winnability::Unknown;
    if (winnableBadge != nullptr) winnableBadge->SetActive(verdict == Winnability::Winnable);
    if (lostBadge != nullptr) lostBadge->SetActive(verdict == Winnability::Lost);
}

void UITop::GetTitleText() {
    scoreTitle = LocalizedText::Localize("menu.score");
    timeTitle = LocalizedText::Localize("menu.time");
    stepTitle = LocalizedText::Localize("menu.moves");
    // Back to -1 in each figure, so the next Update rewrites the labels with the new captions even
    // in a resting game: 120, 65 and 14 differ from -1, -1 and -1.
    shown = {};
    const std::string language = LocalizedText::LanguageCode();
    for (engine::Text* label : {scoreText, timeText, stepText})
        if (label != nullptr) label->language = language;
}

void UITop::Update() {
    const KlondikeManager* game = KlondikeManager::Instance();
    const GameScore* score = game != nullptr ? game->GetGameScore() : nullptr;
    // With no score to read, the labels keep their last text.
    if (score == nullptr) return;
    const Shown now{score->Score(), score->Time(), score->Step()};
    if (now == shown) return;
    shown = now;
    SetText(scoreText, scoreTitle, std::to_string(score->Score()));
    SetText(timeText, timeTitle, score->TimeString());
    SetText(stepText, stepTitle, std::to_string(score->Step()));
}

}  // namespace brimlow
