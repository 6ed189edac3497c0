// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Object;
}

namespace brimlow {

// What the table controller needs of the game-side ad facade. The base does nothing, so the
// game runs without an advertising layer; the facade of that layer derives from it.
class AdsFacade {
public:
    virtual ~AdsFacade() = default;
    // Starts the advertising layer; `container` holds its banners and full-screen ads.
    virtual void Init(engine::Object* /*container*/) {}
    // Asks for a paced interstitial; the facade decides whether one shows.
    virtual void ShowInterstitial() {}
};

}  // namespace brimlow
