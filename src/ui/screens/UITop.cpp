// SPDX-License-Identifier: MIT
#include "ui/screens/UITop.h"

#include <fmt/format.h>

#include "control/KlondikeManager.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/GameScore.h"
#include "game/MsgType.h"
#include "ui/screens/LocalizedText.h"

namespace brimlow {
namespace {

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
}

void UITop::OnDestroy() {
    if (languageListener != 0) EventManager::RemoveListener(MsgType::UI_SettingLanguage, languageListener);
    languageListener = 0;
}

void UITop::GetTitleText() {
    scoreTitle = LocalizedText::Localize("menu.score");
    timeTitle = LocalizedText::Localize("menu.time");
    stepTitle = LocalizedText::Localize("menu.moves");
    shown = {};
    const std::string language = LocalizedText::LanguageCode();
    for (engine::Text* label : {scoreText, timeText, stepText})
        if (label != nullptr) label->language = language;
}

void UITop::Update() {
    const KlondikeManager* game = KlondikeManager::Instance();
    const GameScore* score = game != nullptr ? game->GetGameScore() : nullptr;
    if (score == nullptr) return;
    const Shown now{score->Score(), score->Time(), score->Step()};
    if (now == shown) return;
    shown = now;
    SetText(scoreText, scoreTitle, std::to_string(score->Score()));
    SetText(timeText, timeTitle, score->TimeString());
    SetText(stepText, stepTitle, std::to_string(score->Step()));
}

}  // namespace brimlow
