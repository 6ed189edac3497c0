// SPDX-License-Identifier: MIT
#include "engine/Animator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {
namespace {

// Active switches at its keys; the other properties blend linearly between them.
float StepKeys(const std::vector<Keyframe>& keys, float t) {
    // Needs at least one key, which Sample makes sure of by skipping empty tracks. Starting from
    // the first key also covers times before it.
    float v = keys.front().value;
    // The keys are in time order, so the last match is the latest key reached. With 1 at 0 s and 0
    // at 0.5 s, t = 0.7 gives 0.
    for (const Keyframe& k : keys)
        if (k.time <= t) v = k.value;
    return v;
}

// Times outside the keys hold the nearest end value. Between keys the value is blended: from 10 at
// 0 s to 30 at 2 s, t = 0.5 is a quarter of the way and gives 15.
float SampleKeys(const std::vector<Keyframe>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            float span = b.time - a.time;
            return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

}  // namespace

// Covers an animator destroyed without OnDestroy having run. The flag keeps the two from
// unregistering twice.
Animator::~Animator() {
    if (registered) GetEngine().UnregisterAnimator(*this);
}

void Animator::Awake() {
    GetEngine().RegisterAnimator(*this);
    registered = true;
}

void Animator::OnDestroy() {
    if (registered) GetEngine().UnregisterAnimator(*this);
    registered = false;
}

void Animator::AddClip(AnimationClip clip) {
    // Sampling and event firing both rely on time order, so it is set up once here instead of on
    // each frame.
    for (auto& track : clip.tracks)
        std::sort(track.keys.begin(), track.keys.end(),
                  [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    std::sort(clip.events.begin(), clip.events.end(),
              [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    for (auto& existing : clips)
        if (existing.name == clip.name) {
            // Replaced in its slot, so the index in current still fits. If this clip is playing,
            // it goes on from the same time with the new content.
            existing = std::move(clip);
            return;
        }
    clips.push_back(std::move(clip));
}

bool Animator::HasClip(std::string_view name) const {
    return std::any_of(clips.begin(), clips.end(), [&](auto& c) { return c.name == name; });
}

bool Animator::Play(std::string_view name) {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name != name) continue;
        // Asking for the clip that is already running does not restart it. A clip that has
        // finished or been stopped starts again from 0.
        if (playing && current == static_cast<int>(i)) return true;
        current = static_cast<int>(i);
        time = 0;
        totalTime = 0;
        lastEventTime = -1;  // events at 0 fire on the first advance
        playing = true;
        // Lets an Advance further up the call stack notice that a handler changed the playback, so
        // it does not overwrite the new state.
        ++generation;
        return true;
    }
    Log::Warning("Animator on \"" + GetObject().name + "\": no clip named \"" + std::string(name) + "\"");
    return false;
}

// Unlike Play, this applies the first frame at once and leaves playing as it is, so a stopped
// animator shows its start pose without running.
void Animator::Rewind() {
    time = 0;
    totalTime = 0;
    lastEventTime = -1;
    ++generation;
    if (const AnimationClip* clip = Current()) Sample(*clip, 0);
}

void Animator::Stop() {
    // The clip and its time are kept, so CurrentState still names it.
    playing = false;
    ++generation;
}

const AnimationClip* Animator::Current() const {
    // The pointer leads into clips and can dangle once AddClip has grown the vector, so fetch it
    // again after running handlers.
    return current >= 0 && current < static_cast<int>(clips.size()) ? &clips[current] : nullptr;
}

std::string_view Animator::CurrentState() const {
    const AnimationClip* clip = Current();
    return clip ? std::string_view(clip->name) : std::string_view{};
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = Current();
    if (!clip || clip->length <= 0) return clip ? 1.f : 0.f;
    // Loops are not wrapped here: 5 s into a 2 s loop gives 2.5. A clip that does not loop stops
    // at 1.
    return totalTime / clip->length;
}

void Animator::Sample(const AnimationClip& clip, float t) {
    for (const Track& track : clip.tracks) {
        // Paths are looked up on each call, so objects may come and go while a clip plays; a track
        // without a target is skipped.
        Object* target = track.path.empty() ? &GetObject() : GetObject().Find(track.path);
        if (!target || track.keys.empty()) continue;
        float v =
            track.property == TrackProperty::Active ? StepKeys(track.keys, t) : SampleKeys(track.keys, t);
        RectTransform& rt = target->Transform();
        switch (track.property) {
            case TrackProperty::PosX:
                rt.anchoredPosition.x = v;
                break;
            case TrackProperty::PosY:
                rt.anchoredPosition.y = v;
                break;
            case TrackProperty::ScaleX:
                rt.localScale.x = v;
                break;
            case TrackProperty::ScaleY:
                rt.localScale.y = v;
                break;
            case TrackProperty::Rotation:
                rt.localRotation = v;
                break;
            case TrackProperty::Alpha:
                target->alpha = v;
                break;
            case TrackProperty::Active:
                target->SetActive(v >= 0.5f);
                break;
        }
    }
}

bool Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    // Names first: a handler may add or replace clips, moving the list being read.
    std::vector<std::string> due;
    // The start is excluded and the end included, so an event exactly on a frame boundary fires
    // once: at 1.0 it belongs to the step 0.9 to 1.0, not to the next. A start of -1 lets events
    // at 0 through.
    for (const ClipEvent& e : clip.events)
        if (e.time > from && e.time <= to) due.push_back(e.name);
    const unsigned gen = generation;
    for (const std::string& name : due) {
        // A copy: the handler may replace itself.
        if (auto handler = onEvent) handler(name);
        // Play, Rewind or Stop in a handler makes the remaining names stale. False tells Advance
        // to leave the state to that call.
        if (gen != generation || !playing) return false;
    }
    return true;
}

void Animator::Advance(float deltaTime) {
    if (!playing || !IsActiveAndEnabled()) return;
    const AnimationClip* clip = Current();
    if (!clip) return;
    // A negative speed or delta holds the clip still; it does not run backwards.
    float dt = std::max(0.f, deltaTime * speed);
    float length = std::max(clip->length, 0.f);
    unsigned gen = generation;
    totalTime += dt;
    float t = time + dt;
    // A loop without length is handled here as well, because the wrapping below would subtract 0
    // forever.
    if (!clip->loop || length <= 0) {
        t = std::min(t, length);
        time = t;
        if (!clip->loop) totalTime = std::min(totalTime, length);
        Sample(*clip, t);
        if (gen != generation) return;
        float from = lastEventTime;
        // Stored before the handlers run, so that the -1 set by a Play or Rewind inside one is
        // kept.
        lastEventTime = t;
        if (!FireEvents(*clip, from, t)) return;
        // Comes after the events, since FireEvents gives up as soon as playing is false and would
        // drop the later ones at the end of the clip.
        if (t >= length) playing = false;
        return;
    }
    // Looping: events up to the end, then again from the start for every wrap.
    while (t >= length) {
        float from = lastEventTime;
        lastEventTime = -1;
        // Shows the end pose for each wrap, so keys at the very end take effect even when a long
        // frame jumps past them. With length 1, time 0.8 and a step of 1.5, t is 2.3: two wraps
        // fire 0.8 to 1 and then the whole clip, and the rest below fires up to 0.3.
        Sample(*clip, length);
        if (gen != generation || !FireEvents(*clip, from, length)) return;
        clip = Current();  // a handler may have added clips
        t -= length;
    }
    time = t;
    Sample(*clip, t);
    // Sampling can switch objects on or off, and code run by that may have changed the playback.
    if (gen != generation) return;
    float from = lastEventTime;
    lastEventTime = t;
    FireEvents(*clip, from, t);
}

}  // namespace engine
