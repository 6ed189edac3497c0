// SPDX-License-Identifier: MIT
#include "engine/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/TreeWalk.h"

namespace engine {

// Simulates and draws short-lived particles. Play appends them at the local origin with random
// velocity, life, spin and colour; Update ages and moves them by the frame time and drops the
// expired ones; Draw turns each survivor into one quad. The randomness comes from one generator
// word that Random advances, so adding or reordering calls to it in Play changes what a given seed
// looks like.
float ParticleBurst::Random() {
    // xorshift32: the same burst on every platform for a given seed.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleBurst::Play() {
    // Xorshift never leaves zero, so a zero state takes the seed, or 1 when the seed is zero too.
    // A later Play continues the sequence rather than repeating the first burst.
    if (state == 0) state = seed ? seed : 1;
    const float DEG = 3.14159265358979f / 180.f;
    for (int i = 0; i < count; ++i) {
        float angle = (direction + (Random() - 0.5f) * spread) * DEG;
        float speed = speedMin + (speedMax - speedMin) * Random();
        Particle p;
        p.position = {};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.age = 0;
        p.life = lifetime * (0.6f + 0.4f * Random());
        p.rotation = Random() * 360;
        p.spin = (Random() - 0.5f) * 720;
        p.color = colors.empty() ? color
                                 : colors[static_cast<std::size_t>(Random() * colors.size()) % colors.size()];
        particles.push_back(p);
    }
}

void ParticleBurst::Update() {
    float dt = GetEngine().GetClock().DeltaTime();
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleBurst::Draw(Renderer& renderer, const detail::WalkState& ws) {
    for (const Particle& p : particles) {
        // The share of life left, falling from 1 to 0. At half life k is 0.5, so the quad has 0.7
        // of its size and half its alpha.
        float k = p.life > 0 ? 1 - p.age / p.life : 0;
        float s = size * (0.4f + 0.6f * k);
        Affine m = ws.toScreen * Affine::Translate(p.position) * Affine::Rotate(p.rotation);
        Color c = WithAlpha(p.color, ws.alpha * k);
        if (sprite)
            renderer.DrawQuad(m, {-s / 2, -s / 2, s, s}, sprite->texture, sprite->rect, c, c);
        else
            renderer.DrawQuad(m, {-s / 2, -s / 2, s, s}, c);
    }
}

}  // namespace engine
