// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class Object;
class Tweens;

// A running change of a value over time. Made by the Tweens service, which owns it; the
// reference stays valid until the first tween update after the tween ended or was killed
// (so for the rest of that frame). Keep Id() to refer to a tween later (Tweens::Find).
class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& OnComplete(std::function<void()> fn) {
        onComplete = std::move(fn);
        return *this;
    }
    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay = seconds > 0 ? seconds : 0;
        return *this;
    }
    // Stops the tween; with complete, it first jumps to its end and calls OnComplete.
    void Kill(bool complete = false);
    // Alive and not yet at its end (a tween waiting for its delay is playing).
    bool IsPlaying() const { return !dead && !finished; }
    bool IsFinished() const { return finished; }
    float Duration() const { return duration; }
    float Delay() const { return delay; }
    std::uint64_t Id() const { return id; }
    Object* Target() const { return target; }

protected:
    friend class Tweens;
    friend class Sequence;

    Tween(Object* target, float duration, Ease ease) : target(target), duration(duration), ease(ease) {}
    // Moves to `time` seconds since the tween began (its delay included).
    virtual void Seek(float time);
    virtual float TotalDuration() const { return delay + duration; }
    virtual void Begin() {}
    virtual void Apply(float /*eased*/) {}
    // A target object went away: the tween and its children stop touching it.
    virtual void Forget(const Object& object);

    Object* target;
    float duration;
    Ease ease;
    float delay = 0;
    float elapsed = 0;
    bool begun = false;
    bool finished = false;
    bool dead = false;
    bool inSequence = false;
    std::uint64_t id = 0;
    std::function<void()> onComplete;
};

// Tweens and callbacks on one timeline. Its own ease (default Linear) maps its time.
class Sequence : public Tween {
public:
    // Adds at the end of the timeline.
    Sequence& Append(Tween& tween);
    // Adds at the start of the last appended tween, so both play together.
    Sequence& Join(Tween& tween);
    Sequence& Insert(float at, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }
    Sequence& SetEase(Ease e) {
        Tween::SetEase(e);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }

private:
    friend class Tweens;
    struct Entry {
        float at;
        std::unique_ptr<Tween> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    explicit Sequence(Tweens& owner) : Tween(nullptr, 0, Ease::Linear), owner(owner) {}
    void Seek(float time) override;
    void Forget(const Object& object) override;
    Sequence& Add(float at, Tween& tween);

    Tweens& owner;
    std::vector<Entry> entries;
    float lastStart = 0;
};

// The tween service of an engine. Everything it runs advances once a frame in game time.
class Tweens {
public:
    static constexpr Ease DEFAULT_EASE = Ease::OutQuad;

    Tween& MoveAnchored(Object& object, Vec2 to, float duration);
    // The pivot's position in the parent's space.
    Tween& LocalMove(Object& object, Vec2 to, float duration);
    Tween& Rotate(Object& object, float degrees, float duration);
    Tween& Scale(Object& object, Vec2 to, float duration);
    Tween& Size(Object& object, Vec2 sizeDelta, float duration);
    // Moves the anchored position to `to` in `jumps` hops of height `power`.
    Tween& Jump(Object& object, Vec2 to, float power, int jumps, float duration);
    // The object's subtree opacity (Object::alpha).
    Tween& Fade(Object& object, float alpha, float duration);
    // Any value: fn receives the interpolated value every frame.
    Tween& Value(float from, float to, float duration, std::function<void(float)> fn);
    Sequence& NewSequence();

    Tween* Find(std::uint64_t id) const;
    void KillAll(Object& object, bool complete = false);
    void KillAll();
    // Tweens still playing (sequences count once).
    std::size_t Count() const;

    // Frame loop.
    void Update(float deltaTime);
    // Called when an object is destroyed: its tweens stop without completing.
    void Forget(const Object& object);

private:
    friend class Sequence;
    Tween& Add(std::unique_ptr<Tween> tween);
    // Takes a tween out of the free-running list for a sequence.
    std::unique_ptr<Tween> Adopt(Tween& tween);
    void Compact();

    std::vector<std::unique_ptr<Tween>> running;
    std::uint64_t nextId = 1;
    int updating = 0;
};

}  // namespace engine
