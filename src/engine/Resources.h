// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PictureFile.h"
#include "engine/Texture.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

class Engine;
class Object;
class Scene;

// Named rectangles of one texture: "<path>.png" with "<path>.atlas" (lines "name x y w h").
class SpriteAtlas {
public:
    const Sprite* Find(std::string_view name) const;
    std::optional<Sprite> Get(std::string_view name) const;
    std::vector<std::string> Names() const;
    std::size_t Size() const { return sprites.size(); }
    const Texture* GetTexture() const { return texture.get(); }

private:
    friend class Resources;
    std::unique_ptr<Texture> texture;
    std::map<std::string, Sprite, std::less<>> sprites;
};

// Files below the resources root, loaded by relative path and cached. Paths that leave the
// root (absolute, or with "..") are refused.
class Resources {
public:
    // Root: the given folder, else $SOLITAIRE_RESOURCES, else the build's resources folder.
    explicit Resources(std::string root = {});
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const std::string& Root() const { return root; }
    // Root joined with path; empty when the path is refused.
    std::string FullPath(std::string_view path) const;

    // The path as is, then with ".txt", ".csv", ".json".
    std::optional<std::string> LoadText(std::string_view path);
    // nullptr when the picture or the index is missing or unreadable; bad index lines are
    // skipped (logged).
    const SpriteAtlas* LoadAtlas(std::string_view path);
    // A single picture: the path as is when it names a file, else "<path>.png".
    std::optional<Sprite> LoadSprite(std::string_view path);
    // The same picture as the caller's own, outside the cache: it goes when the caller lets
    // it go. nullptr (logged) when it is missing.
    std::unique_ptr<Texture> ReadPicture(std::string_view path);
    // Frees the cached atlas or picture at path; false when none is cached. Sprites of it must
    // no longer be drawn.
    bool Unload(std::string_view path);
    // A PNG from outside the resources root (a downloaded picture), checked against the limits
    // before it is decoded; kept for the run under its path. None, with the reason, when the
    // file is missing, breaks the limits or does not decode.
    std::optional<Sprite> LoadPictureFile(const std::filesystem::path& file, const PictureLimits& limits,
                                          std::string* error = nullptr);
    // Registers pixels made at run time under a path (takes the surface).
    std::optional<Sprite> AddSprite(std::string_view path, SDL_Surface* surface);
    std::optional<Sprite> AddSprite(std::string_view path, const Pixels& pixels);

    // A font face for a language ("zh-Hans", "ja", "ko" get the CJK face): "Fonts/..." below
    // the root when present, else the system Noto fonts. nullptr when none can be opened.
    TTF_Font* LoadFont(std::string_view language, bool bold, int pixelSize);

private:
    SDL_Surface* ReadSurface(std::string_view path);
    std::optional<Sprite> AddTexture(std::string_view path, std::unique_ptr<Texture> texture);

    std::string root;
    std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures;
    // Textures replaced by AddSprite: sprites handed out earlier still point at them.
    std::vector<std::unique_ptr<Texture>> replaced;
    std::map<std::string, TTF_Font*, std::less<>> fonts;
    std::map<std::string, bool, std::less<>> missing;  // logged once
    bool ttfStarted = false;
};

// Factories of object trees registered by path, e.g. "Prefabs/CardItem".
class Templates {
public:
    using Factory = std::function<Object&(Scene&, Object* parent)>;

    explicit Templates(Engine& engine) : engine(engine) {}

    void Register(std::string path, Factory factory);
    bool Has(std::string_view path) const;
    // nullptr (logged) when no template has that path.
    Object* Instantiate(std::string_view path, Object* parent = nullptr);

private:
    Engine& engine;
    std::map<std::string, Factory, std::less<>> factories;
};

}  // namespace engine
