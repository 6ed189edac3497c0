// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Texture.h"

namespace engine {

// A one-shot burst of sprites (or colour squares) from its object's pivot: random directions
// within `spread` around `direction`, pulled by gravity, shrinking and fading out.
class ParticleBurst : public Graphic {
public:
    std::optional<Sprite> sprite;
    int count = 24;
    float speedMin = 200, speedMax = 500;  // canvas units per second
    float lifetime = 0.8f;
    float gravity = -900;  // canvas units per second squared (negative pulls down)
    float size = 16;
    float direction = 90;  // degrees, counter-clockwise from +x
    float spread = 360;
    std::vector<Color> colors;  // picked at random; `color` when empty
    std::uint32_t seed = 1;

    ParticleBurst() { raycastTarget = false; }

    void Play();
    void Stop() { particles.clear(); }
    bool IsPlaying() const { return !particles.empty(); }
    std::size_t Alive() const { return particles.size(); }

    void Update() override;
    void Draw(Renderer& renderer, const detail::WalkState& state) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, rotation, spin;
        Color color;
    };
    float Random();  // 0..1

    std::vector<Particle> particles;
    std::uint32_t state = 0;
};

}  // namespace engine
