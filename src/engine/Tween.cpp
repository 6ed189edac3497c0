// SPDX-License-Identifier: MIT
// Sections: property and value tweens, Tween, Sequence, Tweens.
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {
namespace {

// Frame deltas summed in floating point miss exact ends by a hair; closer than this is there.
constexpr float TIME_EPSILON = 1e-4f;

// Holds back Compact while a loop walks the list; released even when a callback throws.
struct WalkScope {
    // A reference to the list's own counter, so nested walks add up and Compact stays off until
    // the outermost one ends.
    int& depth;
    explicit WalkScope(int& d) : depth(d) { ++depth; }
    ~WalkScope() { --depth; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
};

enum class Property { Anchored, Local, Rotation, Scale, Size, Jump, Alpha };

// A tween of one property of an object's transform (or its alpha).
class PropertyTween final : public Tween {
public:
    PropertyTween(Object& object, Property property, Vec2 to, float duration)
        : Tween(&object, duration, Tweens::DEFAULT_EASE), property(property), to(to) {}

    // Height of each hop, used by Jump alone.
    float power = 0;
    int jumps = 1;

private:
    // Single numbers such as rotation and alpha travel in x with y at 0, so one Vec2 interpolation
    // serves every property.
    Vec2 Read() const {
        const RectTransform& t = target->Transform();
        switch (property) {
            case Property::Anchored:
            case Property::Jump:
                return t.anchoredPosition;
            case Property::Local:
                return t.LocalPosition();
            case Property::Rotation:
                return {t.localRotation, 0};
            case Property::Scale:
                return t.localScale;
            case Property::Size:
                return t.sizeDelta;
            case Property::Alpha:
                return {target->alpha, 0};
        }
        return {};
    }
    // The start value is read when the delay has passed, not at creation, so a tween later in a
    // sequence starts from where the earlier ones left the object.
    void Begin() override { from = Read(); }
    void Apply(float k) override {
        if (!target) return;
        RectTransform& t = target->Transform();
        Vec2 v = Lerp(from, to, k);
        switch (property) {
            case Property::Anchored:
                t.anchoredPosition = v;
                break;
            case Property::Local:
                t.SetLocalPosition(v);
                break;
            case Property::Rotation:
                t.localRotation = v.x;
                break;
            case Property::Scale:
                t.localScale = v;
                break;
            case Property::Size:
                t.sizeDelta = v;
                break;
            case Property::Alpha:
                target->alpha = v.x;
                break;
            case Property::Jump: {
                // Each hop is a parabola over its share of the progress.
                float hops = static_cast<float>(std::max(1, jumps));
                // With two jumps, k = 0.25 gives f = 0.5 and within = 0.5, so 4 * 0.5 * 0.5 = 1
                // and the hop is at its full height.
                float f = k * hops;
                float within = f - std::floor(f);
                // An ease that overshoots gives k above 1, which would otherwise begin another
                // hop.
                if (k >= 1) within = 0;
                v.y += power * 4 * within * (1 - within);
                t.anchoredPosition = v;
                break;
            }
        }
    }
    void Forget(const Object& object) override {
        if (target == &object) {
            dead = true;
            target = nullptr;
        }
    }

    Property property;
    Vec2 from{};
    Vec2 to;
};

class ValueTween final : public Tween {
public:
    // Has no target, so neither Forget nor KillAll for an object reaches it. Whatever fn refers to
    // must outlive the tween, or the tween must be killed first.
    ValueTween(float from, float to, float duration, std::function<void(float)> fn)
        : Tween(nullptr, duration, Tweens::DEFAULT_EASE), from(from), to(to), fn(std::move(fn)) {}

private:
    void Apply(float k) override {
        if (fn) fn(Lerp(from, to, k));
    }
    float from, to;
    std::function<void(float)> fn;
};

}  // namespace

// --- Tween --------------------------------------------------------------------------------

void Tween::Seek(float time) {
    if (dead || finished) return;
    elapsed = time;
    if (time < delay) return;
    if (!begun) {
        begun = true;
        Begin();
    }
    // With delay 1 and duration 0.5, time 1.25 gives t = 0.5, while 1.49995 is within the epsilon
    // of the end and gives 1. A zero duration goes straight to 1 without dividing.
    float t = duration > 0 && time - delay < duration - TIME_EPSILON ? (time - delay) / duration : 1.f;
    if (t < 1) {
        Apply(Evaluate(ease, t));
        return;
    }
    Apply(Evaluate(ease, 1));
    // Set before the callback runs, so a Seek or Kill(true) from inside it can't complete the
    // tween twice.
    finished = true;
    if (onComplete) {
        // Moved out first: the callback may replace it or kill this tween.
        auto fn = std::move(onComplete);
        onComplete = nullptr;
        fn();
    }
}

void Tween::Kill(bool complete) {
    if (dead) return;
    // Seeking to the end applies the final value and runs onComplete. It has to come before dead
    // is set, because Seek ignores a dead tween.
    if (complete && !finished) Seek(TotalDuration());
    dead = true;
}

void Tween::Forget(const Object& object) {
    if (target == &object) {
        dead = true;
        target = nullptr;
    }
}

// --- Sequence -----------------------------------------------------------------------------

Sequence& Sequence::Add(float at, Tween& tween) {
    if (&tween == this || tween.inSequence || tween.dead || tween.begun) {
        Log::Warning("Sequence: a tween can join one sequence, before it starts");
        return *this;
    }
    // Ownership moves from the running list to this sequence, which from now on sets the tween's
    // time; Update no longer sees it. Null means the tween wasn't in that list.
    auto owned = owner.Adopt(tween);
    if (!owned) return *this;
    owned->inSequence = true;
    at = std::max(0.f, at);
    // Grows only when the new tween ends later: at 0.5 with a total of 0.8 turns a duration of 1
    // into 1.3.
    duration = std::max(duration, at + owned->TotalDuration());
    entries.push_back({at, std::move(owned), nullptr});
    return *this;
}

Sequence& Sequence::Append(Tween& tween) {
    // Taken before Add extends the duration, so Join can start alongside this tween. After
    // appending 1 s and then 0.5 s, lastStart is 1 and the duration 1.5.
    lastStart = duration;
    return Add(duration, tween);
}

Sequence& Sequence::Join(Tween& tween) {
    return Add(lastStart, tween);
}

Sequence& Sequence::Insert(float at, Tween& tween) {
    return Add(at, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Leaves lastStart alone, so a Join after an interval still starts with the last appended
    // tween, not after the gap.
    duration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(duration, std::move(fn));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    at = std::max(0.f, at);
    duration = std::max(duration, at);
    entries.push_back({at, nullptr, std::move(fn)});
    return *this;
}

void Sequence::Seek(float time) {
    if (dead || finished) return;
    elapsed = time;
    if (time < delay) return;
    begun = true;
    float t = duration > 0 && time - delay < duration - TIME_EPSILON ? (time - delay) / duration : 1.f;
    // The sequence's ease bends the whole timeline; each child then applies its own ease to the
    // time it is given.
    float position = Evaluate(ease, t) * duration;
    // Index loop: callbacks may append to this sequence.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries are visited in the order they were added, not by start time. The last step
        // reaches all of them, wherever the ease ends.
        if (entries[i].at > position + TIME_EPSILON && t < 1) continue;
        if (entries[i].tween) {
            // A callback run by the child may append entries and reallocate the vector; the tween
            // itself stays where it is.
            Tween* child = entries[i].tween.get();
            child->Seek(t < 1 ? std::max(0.f, position - entries[i].at) : child->TotalDuration());
        } else if (!entries[i].fired) {
            entries[i].fired = true;
            // Calls a copy, since the callback may append entries and move the stored one while it
            // runs. Having fired set first keeps it to a single call.
            if (auto fn = entries[i].callback) fn();
        }
        // A child or callback may have killed this sequence, in which case the remaining entries
        // must not run.
        if (dead) return;
    }
    if (t < 1) return;
    finished = true;
    if (onComplete) {
        auto fn = std::move(onComplete);
        onComplete = nullptr;
        fn();
    }
}

// Only the children aimed at the object die; the sequence keeps its length and plays its other
// entries.
void Sequence::Forget(const Object& object) {
    for (auto& e : entries)
        if (e.tween) e.tween->Forget(object);
}

// --- Tweens -------------------------------------------------------------------------------

Tween& Tweens::Add(std::unique_ptr<Tween> tween) {
    // Ids come from a counter and aren't reused, so an old id can't find a newer tween.
    tween->id = nextId++;
    running.push_back(std::move(tween));
    return *running.back();
}

Tween& Tweens::MoveAnchored(Object& o, Vec2 to, float d) {
    return Add(std::make_unique<PropertyTween>(o, Property::Anchored, to, d));
}
Tween& Tweens::LocalMove(Object& o, Vec2 to, float d) {
    return Add(std::make_unique<PropertyTween>(o, Property::Local, to, d));
}
Tween& Tweens::Rotate(Object& o, float degrees, float d) {
    return Add(std::make_unique<PropertyTween>(o, Property::Rotation, Vec2{degrees, 0}, d));
}
Tween& Tweens::Scale(Object& o, Vec2 to, float d) {
    return Add(std::make_unique<PropertyTween>(o, Property::Scale, to, d));
}
Tween& Tweens::Size(Object& o, Vec2 sizeDelta, float d) {
    return Add(std::make_unique<PropertyTween>(o, Property::Size, sizeDelta, d));
}
Tween& Tweens::Jump(Object& o, Vec2 to, float power, int jumps, float d) {
    auto tween = std::make_unique<PropertyTween>(o, Property::Jump, to, d);
    tween->power = power;
    tween->jumps = jumps;
    return Add(std::move(tween));
}
Tween& Tweens::Fade(Object& o, float alpha, float d) {
    return Add(std::make_unique<PropertyTween>(o, Property::Alpha, Vec2{alpha, 0}, d));
}
Tween& Tweens::Value(float from, float to, float d, std::function<void(float)> fn) {
    return Add(std::make_unique<ValueTween>(from, to, d, std::move(fn)));
}
Sequence& Tweens::NewSequence() {
    return static_cast<Sequence&>(Add(std::unique_ptr<Tween>(new Sequence(*this))));
}

std::unique_ptr<Tween> Tweens::Adopt(Tween& tween) {
    // Moved out rather than erased, so the indexes of a walk in progress stay right. Loops over
    // the list must therefore expect empty slots.
    for (auto& slot : running)
        if (slot.get() == &tween) return std::move(slot);  // the empty slot goes at Compact
    return nullptr;
}

// Dead tweens stay in the list until Compact, so they are skipped here. Tweens inside a sequence
// aren't found, as they have left the list.
Tween* Tweens::Find(std::uint64_t id) const {
    for (auto& t : running)
        if (t && t->id == id && !t->dead) return t.get();
    return nullptr;
}

void Tweens::KillAll(Object& object, bool complete) {
    WalkScope walk(updating);
    // The tweens there are now: one that a completion starts again (a loop) goes on playing
    // instead of being completed, and restarted, without end.
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i)
        if (running[i] && running[i]->target == &object) running[i]->Kill(complete);
}

void Tweens::KillAll() {
    WalkScope walk(updating);
    // Kills without completing, so no onComplete runs and no new tweens arise during the loop.
    for (std::size_t i = 0; i < running.size(); ++i)
        if (running[i]) running[i]->Kill(false);
}

std::size_t Tweens::Count() const {
    return static_cast<std::size_t>(
        std::count_if(running.begin(), running.end(), [](auto& t) { return t && t->IsPlaying(); }));
}

// Drops the raw pointers to the object, reaching into sequences through their own Forget.
void Tweens::Forget(const Object& object) {
    for (auto& t : running)
        if (t) t->Forget(object);
}

void Tweens::Update(float deltaTime) {
    // Tweens that ended since the last update are freed only now, so references handed out
    // stay valid for the rest of the frame they ended in.
    Compact();
    WalkScope walk(updating);
    // Index loop over the count at the start: tweens made by callbacks start next frame.
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The raw pointer stays good even if a callback adds tweens and the vector reallocates. A
        // tween killed earlier in this pass is skipped.
        Tween* t = running[i].get();
        if (!t || t->dead) continue;
        // Seek takes the absolute time since the start, delay included, not a step.
        t->Seek(t->elapsed + deltaTime);
        if (t->finished) t->dead = true;
    }
}

void Tweens::Compact() {
    // Erasing during a walk would shift the indexes and free the tween being run, so a nested
    // Update leaves the clearing to a later one.
    if (updating > 0) return;
    std::erase_if(running, [](const auto& t) { return !t || t->dead; });
}

}  // namespace engine
