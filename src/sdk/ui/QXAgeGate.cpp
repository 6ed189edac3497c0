// SPDX-License-Identifier: MIT
#include "sdk/ui/QXAgeGate.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "sdk/ads/AgeGateController.h"
#include "sdk/core/QXLog.h"
#include "sdk/ui/QXSlider.h"
#include "sdk/ui/QXWidgets.h"

namespace QX {

using namespace QXWidgets;

// Runs the age question from opening to stored answer. ShowAgeGate either opens a gate or calls
// the callback at once, so the caller can continue from the callback in both cases. While the gate
// is open, slider changes arrive in OnAgedChanged, which keeps `age`, the number shown and the
// confirm button in step, and OnConfirmBtnClick stores the age and closes. Build lays out the
// template and connects the controls to these methods.
QXAgeGate* QXAgeGate::ShowAgeGate(engine::Object* parentTrans, std::string priacyUrl,
                                  Callback<> confirmCallback) {
    const AgeGateController* controller = AgeGateController::Instance();
    if (controller == nullptr || !controller->AgeGateOn()) {
        if (confirmCallback) confirmCallback();
        return nullptr;
    }
    QXAgeGate* gate = Create<QXAgeGate>(parentTrans, TEMPLATE);
    // A gate that could not be made must not hold up the caller, so the callback runs here too.
    if (gate == nullptr) {
        if (confirmCallback) confirmCallback();
        return nullptr;
    }
    // The callback and the address are set before Show, so both are in place by the time the
    // player can press anything.
    gate->afterCloseCallback = std::move(confirmCallback);
    gate->priacyUrl = std::move(priacyUrl);
    gate->Show(true);
    return gate;
}

void QXAgeGate::BeforeShow() {
    // Matches the initial age of 0: the button stays off until the slider reports an age of at
    // least 1.
    if (uiConfirmBtn) uiConfirmBtn->interactable = false;
    if (uiAgeText) uiAgeText->text = "0";
}

void QXAgeGate::OnAgedChanged(float value) {
    // The cast drops the fraction: 0.187 becomes 18, and a value below 0.01 still counts as 0,
    // which keeps the button off.
    age = static_cast<int>(value * 100);
    if (uiAgeText) uiAgeText->text = std::to_string(age);
    if (uiConfirmBtn) uiConfirmBtn->interactable = age != 0;
}

void QXAgeGate::OnBGClick(engine::PointerEvent& data) {
    const engine::Vec2 local = engine::Canvas::ScreenToCanvas(data.position, GetObject());
    QXLog::Debug(
        fmt::format("OnPointerClick evenData.position: ({:.1f}, {:.1f}), localPosition: ({:.1f}, {:.1f})",
                    data.position.x, data.position.y, local.x, local.y));
    // The track is centred on the dialog, so local.x runs from -250 to 250 along it, and a click
    // beyond either end counts as that end. A click at 125 gives 375 / 500 = 0.75, age 75. Moving
    // the track sideways in Build would break this mapping.
    const float x = std::clamp(local.x, -TRACK_HALF_WIDTH, TRACK_HALF_WIDTH);
    if (uiSlider) uiSlider->SetValue((x + TRACK_HALF_WIDTH) / (2 * TRACK_HALF_WIDTH));
}

void QXAgeGate::OnPriacyBtnClick() {
    // The platform opens http(s) addresses only.
    if (!priacyUrl.empty()) GetEngine().GetPlatform().OpenUrl(priacyUrl);
}

void QXAgeGate::OnConfirmBtnClick() {
    if (age != 0) {
        // The age is stored before closing because Close leads to the caller's callback, which may
        // already depend on it.
        if (AgeGateController* controller = AgeGateController::Instance()) controller->SetUserAge(age);
        Close(true);
        return;
    }
    if (uiShakeAni) uiShakeAni->Play(SHAKE);
}

namespace {

engine::AnimationClip ShakeClip() {
    engine::AnimationClip clip;
    clip.name = QXAgeGate::SHAKE;
    clip.length = 0.4f;
    engine::Track track;
    track.property = engine::TrackProperty::PosX;
    // Pairs of time and sideways offset: the swings shrink from 24 to 16 and the last key returns
    // to 0, so the panel ends where it began. The last time must match clip.length.
    track.keys = {{0, 0}, {0.08f, -24}, {0.16f, 24}, {0.24f, -16}, {0.32f, 16}, {0.4f, 0}};
    clip.tracks.push_back(std::move(track));
    clip.events.push_back({clip.length, "end"});
    return clip;
}

}  // namespace

engine::Object& QXAgeGate::Build(engine::Scene& scene, engine::Object* parent) {
    auto& gate = NewTemplate<QXAgeGate>(scene, parent, TEMPLATE);
    engine::Object& safe = *gate.safeArea;
    engine::Object& panel = Box(safe, "Panel", {640, 640});
    Fill(panel, PANEL);
    auto& shake = panel.AddComponent<engine::Animator>();
    shake.AddClip(ShakeClip());
    gate.uiShakeAni = &shake;

    Label(Area(panel, "Title", {0, 0.82f}, {1, 1}, 16), "How old are you?", 44, INK, true);
    Label(Area(panel, "Hint", {0, 0.72f}, {1, 0.84f}, 16), "Slide to your age to continue", 28, MUTED);
    gate.uiAgeText = &Label(Area(panel, "Age", {0, 0.5f}, {1, 0.72f}), "0", 96, INK, true);

    engine::Object& track = Box(panel, "Slider", {2 * TRACK_HALF_WIDTH, 24}, {0, 10});
    Fill(track, GREY);
    auto& slider = track.AddComponent<QXSlider>();
    // Both horizontal anchors are 0, so the bar starts with no width, in keeping with the value 0.
    engine::Object& fill = Area(track, "Fill", {0, 0}, {0, 1});
    Fill(fill, ACCENT);
    engine::Object& handle = Box(track, "Handle", {56, 56});
    Fill(handle, INK);
    slider.fill = &fill;
    slider.handle = &handle;
    // Set before onValueChanged is assigned, so this first value does not reach OnAgedChanged.
    slider.SetValue(0);
    gate.uiSlider = &slider;
    // The handlers hold the gate by reference and are valid only while it exists; the slider and
    // buttons that keep them sit in the gate's own object tree.
    slider.onValueChanged = [&gate](float value) { gate.OnAgedChanged(value); };
    slider.onBackgroundClick = [&gate](engine::PointerEvent& event) { gate.OnBGClick(event); };

    engine::Object& confirm = Box(panel, "Confirm", BUTTON_SIZE, {0, -150});
    gate.uiConfirmBtn = &Button(confirm, "Confirm", ACCENT, [&gate] { gate.OnConfirmBtnClick(); });
    engine::Object& privacy = Box(panel, "Privacy", {320, 64}, {0, -260});
    gate.uiPriacyBtn =
        &Button(privacy, "Privacy policy", engine::CLEAR, [&gate] { gate.OnPriacyBtnClick(); });
    // The label is toned down so that, with the clear background, the button reads as a link
    // beside Confirm.
    if (engine::Text* label = ButtonLabel(privacy)) {
        label->color = MUTED;
        label->fontSize = 28;
        label->bold = false;
    }
    return gate.GetObject();
}

}  // namespace QX
