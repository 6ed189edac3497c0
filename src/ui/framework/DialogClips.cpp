// SPDX-License-Identifier: MIT
#include "ui/framework/DialogClips.h"

#include <string>

#include "engine/Object.h"
#include "ui/framework/UIDialog.h"

namespace Velquor {
namespace {

using engine::Track;
using engine::TrackProperty;

// The keys are taken by value so that one list can fill both tracks: copied into the X track, then
// moved into the Y track. The move has to stay last, as it empties the list. Equal keys on both
// axes keep the panel's proportions.
void AddScale(engine::AnimationClip& clip, std::string_view path, std::vector<engine::Keyframe> keys) {
    clip.tracks.push_back(Track{std::string(path), TrackProperty::ScaleX, keys});
    clip.tracks.push_back(Track{std::string(path), TrackProperty::ScaleY, std::move(keys)});
}

}  // namespace

engine::AnimationClip DialogClips::Open(std::string_view panelPath) {
    engine::AnimationClip clip;
    clip.name = std::string(UIDialog::OPEN_ANIM_NAME);
    clip.length = OPEN_LENGTH;
    // The fade is complete at 0.132 s (0.6 of 0.22); the last key holds full alpha while the panel
    // finishes growing.
    clip.tracks.push_back(Track{"", TrackProperty::Alpha, {{0, 0}, {OPEN_LENGTH * 0.6f, 1}, {OPEN_LENGTH, 1}}});
    // Keys bunched towards the start: the growth slows down as it arrives (tracks are linear).
    AddScale(clip, panelPath,
             {{0, START_SCALE}, {OPEN_LENGTH * 0.45f, 0.985f}, {OPEN_LENGTH * 0.75f, 0.998f}, {OPEN_LENGTH, 1}});
    return clip;
}

engine::AnimationClip DialogClips::Close(std::string_view panelPath) {
    engine::AnimationClip clip;
    clip.name = std::string(UIDialog::CLOSE_ANIM_NAME);
    clip.length = CLOSE_LENGTH;
    clip.tracks.push_back(Track{"", TrackProperty::Alpha, {{0, 1}, {CLOSE_LENGTH, 0}}});
    AddScale(clip, panelPath, {{0, 1}, {CLOSE_LENGTH, END_SCALE}});
    return clip;
}

// An animator already on the object is reused, so the dialog has one animator holding both clips,
// found by the names UIDialog defines.
engine::Animator& DialogClips::Attach(UIDialog& dialog, std::string_view panelPath) {
    engine::Object& o = dialog.GetObject();
    engine::Animator* animator = o.GetComponent<engine::Animator>();
    if (animator == nullptr) animator = &o.AddComponent<engine::Animator>();
    animator->AddClip(Open(panelPath));
    animator->AddClip(Close(panelPath));
    // Attaching plays neither clip: the animator stays off until something enables it, as UIAction
    // does before it plays a state.
    animator->SetEnabled(false);
    dialog.anim = animator;
    return *animator;
}

}  // namespace Velquor
