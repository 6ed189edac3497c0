// SPDX-License-Identifier: MIT
#include "ui/screens/DailyClips.h"

#include <string>

#include "ui/screens/UIDaily.h"
#include "ui/screens/UIDailyDateItem.h"
#include "ui/screens/UIMedal.h"

namespace brimlow {

namespace {

using engine::TrackProperty;

// Builds the daily calendar's animation clips from keyframes written as time and value. Each clip
// takes its length from a constant in DailyClips and its name from the class it belongs to, and
// its tracks reach child objects by path. Scale writes the same keys to both axes, so shapes grow
// evenly.
void Scale(engine::AnimationClip& clip, std::string_view path, const std::vector<engine::Keyframe>& keys) {
    clip.tracks.push_back({std::string(path), TrackProperty::ScaleX, keys});
    clip.tracks.push_back({std::string(path), TrackProperty::ScaleY, keys});
}

}  // namespace

engine::AnimationClip DailyClips::Selected(std::string_view framePath) {
    const float L = SELECTED_LENGTH;
    engine::AnimationClip clip{std::string(UIDailyDateItem::ANIM_SELECTED), L, false, {}, {}};
    Scale(clip, framePath, {{0, 0.82f}, {L * 0.55f, 1.08f}, {L, 1}});
    return clip;
}

engine::AnimationClip DailyClips::Crown(std::string_view crownPath, std::string_view glowPath) {
    const float L = CROWN_LENGTH;
    // The landing, at 0.9 * 0.45 = 0.405, is shared by the fall, the squash, the tilt and the
    // start of the glow; moving one alone would break the impact.
    const float land = L * 0.45f;
    engine::AnimationClip clip{std::string(UIDaily::CROWN_CLIP), L, false, {}, {}};
    clip.tracks.push_back({std::string(crownPath), TrackProperty::PosY, {{0, CROWN_RISE}, {land, 0}, {L, 0}}});
    // Key times run 0, 0.405, 0.525, 0.72, 0.9. The fixed 0.12 stays in order only while it is
    // below 0.35 of the length.
    Scale(clip, crownPath, {{0, 2.6f}, {land, 0.85f}, {land + 0.12f, 1.15f}, {L * 0.8f, 0.95f}, {L, 1}});
    clip.tracks.push_back({std::string(crownPath), TrackProperty::Rotation,
                           {{0, -18}, {land, 6}, {land + 0.12f, -3}, {L * 0.8f, 0}, {L, 0}}});
    clip.tracks.push_back({std::string(crownPath), TrackProperty::Alpha, {{0, 0}, {0.12f, 1}, {L, 1}}});
    // Dark until the landing, brightest at 0.485, and back to 0 at the end so that no glow is left
    // over.
    clip.tracks.push_back({std::string(glowPath), TrackProperty::Alpha, {{0, 0}, {land, 0}, {land + 0.08f, 0.9f}, {L, 0}}});
    Scale(clip, glowPath, {{0, 0.4f}, {land, 0.4f}, {L, 2.2f}});
    return clip;
}

engine::AnimationClip DailyClips::Medal(std::string_view iconPath) {
    const float L = MEDAL_LENGTH;
    engine::AnimationClip clip{std::string(UIMedal::ANIM_GET), L, false, {}, {}};
    Scale(clip, iconPath, {{0, 0}, {L * 0.4f, 1.45f}, {L * 0.65f, 0.9f}, {L, 1}});
    clip.tracks.push_back(
        {std::string(iconPath), TrackProperty::Rotation, {{0, -30}, {L * 0.4f, 12}, {L * 0.65f, -6}, {L, 0}}});
    return clip;
}

}  // namespace brimlow
