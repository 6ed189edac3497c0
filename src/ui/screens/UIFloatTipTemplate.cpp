// SPDX-License-Identifier: MIT
// "UIFloatTip": a dark rounded toast below the middle of the screen. Its "Open" clip pops it in,
// holds it and fades it out; the clip's hide event comes so that the toast is deactivated just
// after the clip has ended, when its dialog has settled.
#include "engine/Animator.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/framework/Containers.h"
#include "ui/framework/DialogClips.h"
#include "ui/framework/UIBuild.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/ScreenTemplates.h"
#include "ui/screens/UIFloatTip.h"

namespace brimlow {
namespace {

using engine::Track;
using engine::TrackProperty;
using Velquor::UIBuild;

constexpr float LENGTH = 2.0f;
constexpr float FADE_OUT = 1.55f;
constexpr const char* PANEL = "Center/Panel";

engine::AnimationClip OpenClip() {
    engine::AnimationClip clip;
    clip.name = std::string(Velquor::UIDialog::OPEN_ANIM_NAME);
    clip.length = LENGTH;
    clip.tracks.push_back(Track{"", TrackProperty::Alpha, {{0, 0}, {0.18f, 1}, {FADE_OUT, 1}, {LENGTH, 0}}});
    const std::vector<engine::Keyframe> pop{{0, 0.8f}, {0.18f, 1.04f}, {0.28f, 1}, {LENGTH, 1}};
    clip.tracks.push_back(Track{PANEL, TrackProperty::ScaleX, pop});
    clip.tracks.push_back(Track{PANEL, TrackProperty::ScaleY, pop});
    // The hide follows the event by HIDE_DELAY: a little after the clip's end.
    clip.events.push_back({LENGTH - UIFloatTip::HIDE_DELAY + 0.05f, std::string(UIFloatTip::HIDE_EVENT)});
    return clip;
}

engine::Object& MakeFloatTip(engine::Scene& scene, engine::Object* parent) {
    engine::Object& root = scene.CreateObject(std::string(UIFloatTip::TEMPLATE), parent);
    root.Transform().Stretch();
    auto& tip = root.AddComponent<UIFloatTip>();
    engine::Object& center = UIBuild::Node(root, "Center");
    engine::RectTransform& c = center.Transform();
    c.Stretch();
    // Narrower than the screen and below its middle, above the bottom bar.
    c.sizeDelta = {-120, 0};
    c.anchoredPosition = {0, -250};
    center.AddComponent<Velquor::CenterContainer>();
    engine::Object& panel = UIBuild::Panel(center, "Panel", "toast", ScreenBuild::Theme());
    tip.text = &UIBuild::Label(panel, "Text", "", "toast", true, ScreenBuild::Theme());

    engine::Animator& animator = root.AddComponent<engine::Animator>();
    animator.AddClip(OpenClip());
    animator.AddClip(Velquor::DialogClips::Close(PANEL));
    animator.SetEnabled(false);
    animator.onEvent = [&tip](std::string_view name) {
        if (name == UIFloatTip::HIDE_EVENT) tip.SetHide();
    };
    tip.anim = &animator;
    root.SetActive(false);
    return root;
}

}  // namespace

void ScreenTemplates::RegisterFloatTip(engine::Templates& templates) {
    ScreenTemplates::RegisterDialog(templates, UIFloatTip::TEMPLATE, MakeFloatTip);
}

}  // namespace brimlow
