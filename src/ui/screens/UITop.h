// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/MessageDispatcher.h"

namespace engine {
class Text;
}

namespace brimlow {

// The top bar of the table: the score, the time and the moves of the current game, each after
// its localised caption. The labels follow the game every frame; a label whose text is
// unchanged is left alone, so a resting table costs nothing here. Below the time, a pill says
// whether the table can still be won, once the solver has decided it.
class UITop : public engine::Component {
public:
    engine::Text* scoreText = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* stepText = nullptr;
    // The pills that say the table can still be won, or no longer can (at most one shows).
    engine::Object* winnableBadge = nullptr;
    engine::Object* lostBadge = nullptr;
    std::string scoreTitle;
    std::string timeTitle;
    std::string stepTitle;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The captions in the current language.
    void GetTitleText();
    // Shows the pill of the table's verdict, or none (undecided, or switched off in the options).
    void ShowWinnable();

private:
    // The figures last shown (none after new captions): unchanged, nothing is formatted or set.
    struct Shown {
        int score = -1, time = -1, step = -1;
        bool operator==(const Shown&) const = default;
    };
    Shown shown;
    engine::ListenerId languageListener = 0;
    engine::ListenerId winnableListener = 0;
    engine::ListenerId winnableSettingListener = 0;
};

}  // namespace brimlow
