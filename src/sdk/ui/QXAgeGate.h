// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "sdk/core/Callback.h"
#include "sdk/ui/QXFloatDialog.h"

namespace engine {
class Animator;
class Button;
class Object;
class Scene;
class Text;
struct PointerEvent;
}  // namespace engine

namespace QX {

class QXSlider;

// Asks the player's age once: a slider from 0 to 100, a confirm button that works only past 0
// (before, the box shakes), and a link to the privacy policy. The back key also closes it,
// without storing an age.
class QXAgeGate : public QXFloatDialog {
public:
    static constexpr const char* TEMPLATE = "QXAgeGate";
    static constexpr const char* SHAKE = "Shake";
    // The slider's track, in the dialog's units, centred on the dialog.
    static constexpr float TRACK_HALF_WIDTH = 250;

    QXSlider* uiSlider = nullptr;
    engine::Button* uiConfirmBtn = nullptr;
    engine::Button* uiPriacyBtn = nullptr;
    engine::Text* uiAgeText = nullptr;
    engine::Animator* uiShakeAni = nullptr;
    std::string priacyUrl;
    int age = 0;

    // Opens the gate under `parentTrans` while no age is stored, with `confirmCallback` run
    // when it closes; otherwise calls `confirmCallback` at once. The gate, or null.
    static QXAgeGate* ShowAgeGate(engine::Object* parentTrans, std::string priacyUrl,
                                  Callback<> confirmCallback);

    void BeforeShow() override;
    void OnAgedChanged(float value);
    void OnBGClick(engine::PointerEvent& data);
    void OnPriacyBtnClick();
    void OnConfirmBtnClick();

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);
};

}  // namespace QX
