// SPDX-License-Identifier: MIT
#pragma once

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
    // Switches the local reminder notifications on or off; the base has none to switch.
    virtual void SetNotificationsEnabled(bool /*on*/) {}
};

}  // namespace brimlow
