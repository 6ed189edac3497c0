// SPDX-License-Identifier: MIT
#include "control/ControlTools.h"

#include <cmath>
#include <fmt/format.h>
#include <string>
#include <utility>

#include "control/SeededRandom.h"
#include "data/DataClock.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "game/Card.h"

namespace brimlow {

// Gathers stateless helpers for shuffling, touch set-up, time and animation. The shorter Randomize
// makes a clock-seeded source and passes it to the longer one, so a caller that needs a repeatable
// order supplies its own source. PlayAndWaitForAnim is a coroutine that keeps its animator by
// reference, so the animator must outlive the wait.
void ControlTools::Randomize(std::span<Card*> cards, bool usedTrueRandom) {
    SeededRandom random = SeededRandom::FromClock();
    Randomize(cards, usedTrueRandom, random);
}

void ControlTools::Randomize(std::span<Card*> cards, bool usedTrueRandom, RandomSource& random) {
    const int n = static_cast<int>(cards.size());
    // Also keeps the index n - 1 below valid for an empty span.
    if (n < 2) return;
    const int a = random.Next(n);
    std::swap(cards[static_cast<size_t>(n - 1)], cards[static_cast<size_t>(a)]);
    // With four cards, position 3 is already filled; position 2 then draws from 0 to 2, position 1
    // from 0 to 1, and position 0 keeps what is left.
    for (int i = n - 2; i >= 1; --i) {
        int b = 0;
        if (usedTrueRandom) {
            b = random.Next(i + 1);
        } else {
            const Card* above = cards[static_cast<size_t>(i + 1)];
            for (int attempt = 0; attempt < 10; ++attempt) {
                b = random.Next(i + 1);
                const Card* candidate = cards[static_cast<size_t>(b)];
                // Both must differ: above a seven of hearts, any seven and any heart is refused.
                // After ten refusals the last draw stands, so the loop ends even when no card
                // fits.
                if (candidate->Value != above->Value && candidate->Suit != above->Suit) break;
            }
        }
        std::swap(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(b)]);
    }
}

void ControlTools::SetDragThresholdAndFrameRate(engine::Engine& engine, int /*frameRate*/) {
    // The frame rate is the backend's (vsync in a window, fixed steps headless).
    const float dpi = engine.GetPlatform().Dpi();
    // A density of 96.5 gives 9.65, rounded up to 10; 160 gives 16.
    const int threshold = static_cast<int>(std::ceil(dpi / 10.0f));
    engine.GetInput().dragThreshold = static_cast<float>(threshold);
    // The density in its shortest form ("160", "96.5").
    engine::Log::Debug(fmt::format("pi: {} ,threshold : {}", dpi, threshold));
}

std::time_t ControlTools::UnixTimestamp() {
    return DataClock::Now();
}

std::tm ControlTools::UnixTimeStampToDateTime(long long unixTimeStamp) {
    const auto t = static_cast<std::time_t>(unixTimeStamp);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

engine::Task ControlTools::PlayAndWaitForAnim(engine::Animator& targetAnim, std::string stateName,
                                              std::function<void()> completeCallback, float delay) {
    engine::Log::Debug("Play Anim : " + stateName);
    targetAnim.Play(stateName);
    // The wait also ends when another state takes over or playback stops, and the completion is
    // still called then.
    while (targetAnim.CurrentState() == stateName && targetAnim.NormalizedTime() < 1.0f &&
           targetAnim.IsPlaying())
        co_await engine::NextFrame();
    if (delay > 0) co_await engine::Seconds(delay);
    engine::Log::Debug("Anim Complete : " + stateName);
    if (completeCallback) completeCallback();
}

}  // namespace brimlow
