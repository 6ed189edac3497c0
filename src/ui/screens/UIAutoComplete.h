// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Component.h"
#include "engine/MessageDispatcher.h"

namespace engine {
class Button;
}

namespace brimlow {

// The button that lets a finished position play itself out: shown exactly while the game says
// the auto-complete is possible, hidden again once pressed.
class UIAutoComplete : public engine::Component {
public:
    engine::Button* autoButton = nullptr;

    void Start() override;
    void OnDestroy() override;

    void StartAuto();
    void CanAutoComplete(const engine::Message& message);

private:
    void ShowButton(bool shown);
    engine::ListenerId listener = 0;
};

}  // namespace brimlow
