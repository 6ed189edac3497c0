// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {
class Image;
}

namespace brimlow {

// A picture drawn from a copy resampled to exactly the pixels it covers on the screen: sharper
// than sampling the double-size art on the fly, and the software renderer copies such a
// picture instead of stretching it, which is many times faster. The copy follows the screen
// size and the card scale once they have held for a few frames, so flips and other short
// animations do not resample every frame. The object is sized by its top-centre (its
// anchors must meet in one point).
class ArtPicture : public engine::Component {
public:
    static constexpr int STABLE_FRAMES = 4;

    // The size it covers at rest, in its parent's units.
    engine::Vec2 nominalSize{96, 134};

    ~ArtPicture() override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The full-resolution picture; none hides it.
    void SetSource(std::optional<engine::Sprite> sprite);
    const std::optional<engine::Sprite>& Source() const { return source; }
    // Resamples for the current screen scale at once.
    void Refresh();
    // Pixel size of the copy shown (0 before the first one).
    int ShownWidth() const { return shownWidth; }
    int ShownHeight() const { return shownHeight; }
    engine::Image& GetImage() const { return *image; }

private:
    // Pixels per unit of the object's parent, and the copy's size for them.
    engine::Vec2 PixelsPerUnit() const;
    void Apply(int width, int height, engine::Vec2 perUnit);
    void ReleaseCopy();

    engine::Image* image = nullptr;
    std::optional<engine::Sprite> source;
    // The copy this picture holds (counted by ResourcesTools) and draws.
    std::optional<engine::Sprite> copy;
    int shownWidth = 0, shownHeight = 0;
    int pendingWidth = 0, pendingHeight = 0, stableFrames = 0;
};

}  // namespace brimlow
