// SPDX-License-Identifier: MIT
#include "view/CardClips.h"

#include <string>

#include "view/CardAnimEvent.h"
#include "view/CardItem.h"

namespace brimlow {

namespace {

using engine::AnimationClip;
using engine::TrackProperty;

// Builds the table's animation clips as lists of keyed tracks, each addressed by child path. The
// two flips share one builder and differ in name, end event and which half starts active; shake,
// hint and wand have their own keys. Every clip puts its end event at its full length, the time of
// its last movement key, so listeners hear of the end when the pose is back at rest.
engine::Track MakeTrack(std::string_view path, TrackProperty property, std::vector<engine::Keyframe> keys) {
    return engine::Track{std::string(path), property, std::move(keys)};
}

AnimationClip Flip(std::string_view name, std::string_view endEvent, bool toFront) {
    const float L = CardClips::FLIP_LENGTH, H = L / 2;
    // Active tracks hold each key until the next, so the switch lands exactly at half time.
    const float before = toFront ? 0.f : 1.f, after = 1 - before;
    // Turning to the front gives before = 0 and after = 1: Front is off until 0.15 and on from
    // there, Back the reverse. The track list starts empty and is filled below.
    AnimationClip clip{std::string(name), L, false, {}, {{L, std::string(endEvent)}}};
    // The width reaches 0 at H, the same time at which the Active keys switch, so the halves
    // change places while the card has no width. Move one and the other must follow.
    clip.tracks.push_back(MakeTrack(CardClips::PIVOT, TrackProperty::ScaleX, {{0, 1}, {H, 0}, {L, 1}}));
    clip.tracks.push_back(MakeTrack(CardClips::PIVOT, TrackProperty::ScaleY, {{0, 1}, {H, 1.06f}, {L, 1}}));
    clip.tracks.push_back(MakeTrack(CardClips::FRONT, TrackProperty::Active, {{0, before}, {H, after}}));
    clip.tracks.push_back(MakeTrack(CardClips::BACK, TrackProperty::Active, {{0, after}, {H, before}}));
    return clip;
}

}  // namespace

AnimationClip CardClips::Shake() {
    const float L = SHAKE_LENGTH;
    AnimationClip clip{
        std::string(CardItem::ANIM_SHAKE), L, false, {}, {{L, std::string(CardAnimEvent::SHAKE_STOP)}}};
    // The swings alternate sides and shrink (-9, 8, -6, 4, -2); the last key is 0 so the picture
    // ends where it started.
    clip.tracks.push_back(
        MakeTrack(PIVOT, TrackProperty::PosX,
                  {{0, 0}, {0.06f, -9}, {0.12f, 8}, {0.18f, -6}, {0.24f, 4}, {0.30f, -2}, {L, 0}}));
    clip.tracks.push_back(MakeTrack(PIVOT, TrackProperty::Rotation,
                                    {{0, 0}, {0.06f, 2}, {0.12f, -2}, {0.18f, 1.5f}, {0.24f, -1}, {L, 0}}));
    return clip;
}

AnimationClip CardClips::FlipUp() {
    return Flip(CardItem::ANIM_FILP_UP, CardAnimEvent::FLIP_UP_STOP, true);
}

AnimationClip CardClips::FlipDown() {
    return Flip(CardItem::ANIM_FILP_DOWN, CardAnimEvent::FLIP_DOWN_STOP, false);
}

AnimationClip CardClips::Hint(std::string_view framePath, std::string_view endEvent) {
    const float L = HINT_LENGTH;
    AnimationClip clip{std::string(HINT_ANIM), L, false, {}, {{L, std::string(endEvent)}}};
    // Alpha is 0 at both ends, so the frame neither pops in nor stays visible after the clip.
    clip.tracks.push_back(MakeTrack(framePath, TrackProperty::Alpha,
                                    {{0, 0}, {0.2f, 1}, {0.45f, 0.35f}, {0.7f, 1}, {1.0f, 0.6f}, {L, 0}}));
    clip.tracks.push_back(MakeTrack(framePath, TrackProperty::ScaleX,
                                    {{0, 0.96f}, {0.2f, 1.04f}, {0.45f, 1}, {0.7f, 1.04f}, {L, 1}}));
    clip.tracks.push_back(MakeTrack(framePath, TrackProperty::ScaleY,
                                    {{0, 0.96f}, {0.2f, 1.03f}, {0.45f, 1}, {0.7f, 1.03f}, {L, 1}}));
    return clip;
}

AnimationClip CardClips::WandOpen() {
    const float L = WAND_LENGTH, R = WAND_REST_ROTATION;
    AnimationClip clip{std::string(WAND_ANIM), L, false, {}, {{L, std::string(WAND_END)}}};
    // Fades in, swings back, taps towards the card, then fades out over the sparkles.
    clip.tracks.push_back(MakeTrack("", TrackProperty::Alpha, {{0, 0}, {0.15f, 1}, {0.7f, 1}, {L, 0}}));
    // Every key is an offset from the rest rotation, so changing that constant turns the whole
    // swing. With R = 0 the keys are 35, 45, -8, 4 and 0.
    clip.tracks.push_back(MakeTrack(WAND, TrackProperty::Rotation,
                                    {{0, R + 35}, {0.25f, R + 45}, {0.45f, R - 8}, {0.6f, R + 4}, {L, R}}));
    clip.tracks.push_back(
        MakeTrack(WAND, TrackProperty::ScaleX, {{0, 0.7f}, {0.25f, 1.05f}, {0.45f, 1}, {L, 1}}));
    clip.tracks.push_back(
        MakeTrack(WAND, TrackProperty::ScaleY, {{0, 0.7f}, {0.25f, 1.05f}, {0.45f, 1}, {L, 1}}));
    // The sparkles light at 0.45, the time of the R - 8 key where the wand taps. No key here
    // switches them off again.
    clip.tracks.push_back(MakeTrack(SPARKLES, TrackProperty::Active, {{0, 0}, {0.45f, 1}}));
    return clip;
}

}  // namespace brimlow
