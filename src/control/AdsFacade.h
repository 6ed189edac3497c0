// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace engine {
class Object;
}

namespace brimlow {

// What the table controller needs of the game-side ad facade. The base stands for a game
// without an advertising layer, so the game runs without one; the facade of that layer derives
// from it.
class AdsFacade {
public:
    virtual ~AdsFacade() = default;
    // Starts the advertising layer; `container` holds its banners and full-screen ads. The layer's
    // start-up gives the ad configuration its providers; the base, having no start-up, starts it
    // from the built-in default text alone, which still carries the game options.
    virtual void Init(engine::Object* container);
    // Asks for a paced interstitial; the facade decides whether one shows.
    virtual void ShowInterstitial() {}

    // Rewarded videos. The base has none: nothing is ready, and a request answers false at once.
    virtual bool IsVideoReady() { return false; }
    virtual int GetVideoReadyCount() { return 0; }
    // `finished` hears true when the video was watched to its reward, false otherwise (closed
    // early, failed, none ready). Called exactly once.
    virtual void ShowRewardedVideo(std::function<void(bool finished)> finished) {
        if (finished) finished(false);
    }
    // The mediation network's debugger, for the developer panel; nothing without one.
    virtual void ShowMediationDebugger() {}
};

}  // namespace brimlow
