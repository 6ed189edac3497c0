// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Object;

enum class TrackProperty { PosX, PosY, ScaleX, ScaleY, Rotation, Alpha, Active };

struct Keyframe {
    float time;
    float value;
};

// One property of the animator's object, or of a descendant named by `path` ("Pivot/Front").
// Values between keys are linear; Active holds each key's value (on from 0.5) until the next.
struct Track {
    std::string path;
    TrackProperty property = TrackProperty::PosX;
    std::vector<Keyframe> keys;
};

struct ClipEvent {
    float time;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<Track> tracks;
    // An event at `length` is the end event: it fires when the clip reaches its end.
    std::vector<ClipEvent> events;
};

// Plays named clips (states) on its object. Advanced by the frame loop after the tasks;
// a disabled animator holds its pose.
class Animator : public Component {
public:
    std::function<void(std::string_view eventName)> onEvent;
    float speed = 1;

    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const;
    // Starts the clip from its beginning, unless it is the one already playing. False when
    // there is no such clip.
    bool Play(std::string_view name);
    // Back to the start of the current clip; its events fire again.
    void Rewind();
    void Stop();
    std::string_view CurrentState() const;
    // Time over length: 0..1 for a clip played once; grows past 1 for a looping clip.
    float NormalizedTime() const;
    bool IsPlaying() const { return playing; }

    // Frame loop.
    void Advance(float deltaTime);

    void Awake() override;
    void OnDestroy() override;
    ~Animator() override;

private:
    const AnimationClip* Current() const;
    void Sample(const AnimationClip& clip, float time);
    // Fires the events in (from, to]; false when a handler switched or stopped the clip.
    bool FireEvents(const AnimationClip& clip, float from, float to);

    std::vector<AnimationClip> clips;
    int current = -1;
    float time = 0;
    float lastEventTime = -1;
    float totalTime = 0;
    bool playing = false;
    bool registered = false;
    unsigned generation = 0;  // changes on every Play / Rewind / Stop
};

}  // namespace engine
