// SPDX-License-Identifier: MIT
#pragma once

// The controller's shared static helpers; TRTools in the game layer holds the model's part
// (TimeString, MinAtIntList).

#include <ctime>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Task.h"

namespace engine {
class Animator;
}  // namespace engine

namespace brimlow {

class Card;
class RandomSource;

struct ControlTools {
    // The deal shuffle: Fisher-Yates from the top down; unless usedTrueRandom, each position
    // tries up to ten draws for a card of another rank and suit than the one placed above it.
    static void Randomize(std::span<Card*> cards, bool usedTrueRandom);
    static void Randomize(std::span<Card*> cards, bool usedTrueRandom, RandomSource& random);

    // Drag threshold from the screen density (dpi / 10, rounded up).
    static void SetDragThresholdAndFrameRate(engine::Engine& engine, int frameRate);
    static std::time_t UnixTimestamp();
    // Local broken-down time of a Unix time.
    static std::tm UnixTimeStampToDateTime(long long unixTimeStamp);

    // The component T of the object carrying `tag`; null when no object carries it.
    template <class T>
    static T* GetComponentWithTag(engine::Engine& engine, std::string_view tag);

    // Plays the state and waits while it is current and short of its end, then `delay`
    // seconds, then calls the completion.
    static engine::Task PlayAndWaitForAnim(engine::Animator& targetAnim, std::string stateName,
                                           std::function<void()> completeCallback, float delay);
};

template <class T>
T* ControlTools::GetComponentWithTag(engine::Engine& engine, std::string_view tag) {
    engine::Object* object = engine.GetScene().FindWithTag(tag);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace brimlow
