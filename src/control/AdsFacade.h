// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace engine {
class Object;
}

namespace brimlow {

// What the game needs of the game-side ad facade. The base stands for a game without an
// advertising layer, so the game runs without one: nothing is ever ready or shown. The facade
// of that layer derives from it.
class AdsFacade {
public:
    virtual ~AdsFacade() = default;
    // Starts the advertising layer; `container` holds its banners and full-screen ads. The layer's
    // start-up gives the ad configuration its providers; the base, having no start-up, starts it
    // from the built-in default text alone, which still carries the game options.
    virtual void Init(engine::Object* container);
    // Asks for a paced interstitial at a new or replayed deal; the facade decides whether one shows.
    virtual void ShowInterstitial() {}

    // Whether a rewarded video can be shown now; the free gift's offer asks it too.
    virtual bool IsVideoReady() const { return false; }
    // How many rewarded videos are loaded.
    virtual int GetVideoReadyCount() const { return 0; }
    // Shows a rewarded video; `done` gets true when the player earned the reward, false when the
    // video closed early or failed. The base has none and answers false at once; the advertising
    // layer does not call `done` when no video could be shown, so screens ask IsVideoReady first.
    virtual void ShowRewardedVideo(std::function<void(bool)> done) {
        if (done) done(false);
    }

    // Banners at the bottom: allowed and shown again, or hidden and kept hidden until shown.
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    // A banner is on the screen now.
    virtual bool IsBannerShown() const { return false; }

    // Advertisements shown so far on this install, as the game analytics count them
    // (SolitaireAnalytics::AddShowAdTime, called by the facade for every interstitial shown and
    // every rewarded video that paid).
    int ShownAdCount() const;
    // The mediation network's debugger, for the developer panel; nothing without one.
    virtual void ShowMediationDebugger() {}
    // Switches the local reminder notifications on or off; the base has none to switch.
    virtual void SetNotificationsEnabled(bool /*on*/) {}
};

}  // namespace brimlow
