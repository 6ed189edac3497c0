// SPDX-License-Identifier: MIT
#include "ui/framework/ShowFPS.h"

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Text.h"

std::string ShowFPS::Label() const {
    return fmt::format("FPS:{:.2f}", f_Fps);
}

void ShowFPS::SetVisible(bool show) {
    // A repeated call must not get past here: a second show would store the counter's own 30 as
    // previousTarget, and hiding would then restore the wrong rate.
    if (show == visible) return;
    visible = show;
    engine::Engine& e = GetEngine();
    if (!show) {
        e.SetTargetFrameRate(previousTarget);
        if (label != nullptr) label->GetObject().SetActive(false);
        return;
    }
    previousTarget = e.TargetFrameRate();
    e.SetTargetFrameRate(TARGET_FRAME_RATE);
    // Measuring restarts at each show, so the time spent hidden doesn't lower the first reading.
    f_LastInterval = e.GetClock().RealtimeSinceStartup();
    i_Frames = 0;
    if (label == nullptr) {
        // A root without a canvas: one unit is one screen pixel, as the corner rect is meant.
        engine::Object& o = e.GetScene().CreateObject("FPS");
        o.dontDestroyOnLoad = true;
        engine::RectTransform& t = o.Transform();
        t.anchorMin = t.anchorMax = t.pivot = {0, 1};
        t.anchoredPosition = {100, -100};
        t.sizeDelta = {1000, 1000};
        label = &o.AddComponent<engine::Text>();
        label->fontSize = 60;
        label->color = engine::BLACK;
        label->alignment = engine::TextAlign::UpperLeft;
        label->wrap = false;
    }
    label->GetObject().SetActive(true);
    // Over everything drawn before it.
    label->GetObject().SetAsLastSibling();
}

void ShowFPS::Update() {
    if (GetEngine().GetInput().KeyPressed(toggleKey)) {
        SetVisible(!visible);
        // The first interval starts at this frame, which it does not count.
        return;
    }
    if (!visible) return;
    ++i_Frames;
    const double now = GetEngine().GetClock().RealtimeSinceStartup();
    if (now > f_LastInterval + f_UpdateInterval) {
        // Divided by the time that really passed, not by the nominal interval: 16 frames in 0.64 s
        // give 25. Until the first interval ends, the label shows the previous value, at first 0.
        f_Fps = static_cast<float>(i_Frames / (now - f_LastInterval));
        i_Frames = 0;
        f_LastInterval = now;
    }
}

// Written after Update, so a rate worked out in this frame is shown in the same frame.
void ShowFPS::LateUpdate() {
    if (visible && label != nullptr) label->text = Label();
}

void ShowFPS::OnDestroy() {
    // The label sits on a root object of its own, not below this component's object, so it has to
    // be destroyed explicitly.
    if (label != nullptr) label->GetObject().Scene().Destroy(label->GetObject());
    label = nullptr;
}
