// SPDX-License-Identifier: MIT
#include "engine/Texture.h"

#include <SDL.h>

#include <atomic>

#include "engine/Backend.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
}  // namespace

Texture::Texture(SDL_Surface* s) : surface(s), serial(nextSerial++) {
    if (surface) width = surface->w, height = surface->h;
}

unsigned long& detail::RendererGeneration() {
    static unsigned long generation = 1;
    return generation;
}

Texture::~Texture() {
    // A texture of a destroyed renderer was freed with it.
    if (texture && generation == detail::RendererGeneration()) SDL_DestroyTexture(texture);
    if (surface) SDL_FreeSurface(surface);
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer) const {
    if (!surface || !renderer) return nullptr;
    const unsigned long current = detail::RendererGeneration();
    if (texture && uploadedTo == renderer && generation == current) return texture;
    if (texture && generation == current) SDL_DestroyTexture(texture);
    texture = SDL_CreateTextureFromSurface(renderer, surface);
    uploadedTo = renderer;
    generation = current;
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace engine
