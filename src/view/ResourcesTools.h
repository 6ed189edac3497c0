// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Texture.h"

namespace engine {
class Object;
class SpriteAtlas;
}  // namespace engine

namespace brimlow {

// The one way the game loads its packaged resources: templates, texts and pictures. Card
// pictures come from atlases (one per front style, one for every back); an atlas once loaded
// stays cached for the run of its engine, except a card front style's: that one goes once no
// picture shows it any more (counted by RetainSource / ReleaseSource), so only the chosen
// style stays in memory.
class ResourcesTools {
public:
    static constexpr std::string_view CARD_FRONT_STYLE_ATLAS_1 = "Textures/Card_s01";
    static constexpr std::string_view CARD_FRONT_STYLE_ATLAS_2 = "Textures/Card_s02";
    static constexpr std::string_view CARD_FRONT_STYLE_ATLAS_3 = "Textures/Card_s03";
    static constexpr std::string_view CARD_BACK_STYLE_ATLAS = "Textures/CardBack";
    // What every front style's atlas path starts with.
    static constexpr std::string_view CARD_FRONT_STYLE_PREFIX = "Textures/Card_s";
    static constexpr std::string_view BACKGROUND_FOLDER = "Textures/Background/";

    // "Textures/Card_s03" for style 3.
    static std::string CardFrontStyleAtlas(int style);

    // An instance of the view template at path under parent; nullptr when there is none.
    static engine::Object* LoadTemplate(std::string_view path, engine::Object* parent = nullptr);
    // The text resource; none (with a warning) when it is missing.
    static std::optional<std::string> ReadTextFile(std::string_view textName);
    // A single picture, e.g. a table background.
    static std::optional<engine::Sprite> LoadSprite(std::string_view path);
    // The table background of a theme resource name ("bg_felt_green").
    static std::optional<engine::Sprite> LoadBackground(std::string_view res);
    // The same picture as the caller's own, outside the cache, for one that changes with the
    // theme and should go when it does.
    static std::unique_ptr<engine::Texture> ReadBackground(std::string_view res);

    // None for an empty name, without loading anything.
    static std::optional<engine::Sprite> LoadCardFrontStyle(int style, std::string_view spriteName);
    static std::optional<engine::Sprite> LoadCardBackStyle(std::string_view spriteName);
    // The cached atlas first; on a miss the atlas is loaded (and cached when new) and searched.
    static std::optional<engine::Sprite> LoadAtlasSprite(std::string_view spriteAtlasPath,
                                                         std::string_view spriteName);
    // Only the cache: none when the atlas was never loaded.
    static std::optional<engine::Sprite> FindSpriteFormCache(std::string_view spriteAtlasPath,
                                                             std::string_view spriteName);
    // None, with the warning "<name> not found !", when the atlas lacks it (or is empty).
    static std::optional<engine::Sprite> SpriteFormAtlas(const engine::SpriteAtlas* atlas,
                                                         std::string_view spriteName);

    // The picture resampled to exactly width x height pixels (an area filter), shared by every
    // user of that size and counted until each releases it. Always a copy in the renderer's
    // own pixel layout (RGBA), which it draws fastest, even at the picture's own size. Copies
    // nobody uses are kept for a quick return up to SPARE_SCALED, then freed oldest first, so
    // a window resized through many sizes does not pile them up.
    static std::optional<engine::Sprite> AcquireScaledSprite(const engine::Sprite& source, int width,
                                                             int height);
    static void ReleaseScaledSprite(const engine::Sprite& copy);
    static constexpr std::size_t SPARE_SCALED = 64;
    static std::size_t ScaledSpriteCount() { return scaledDict.size(); }
    static int ScaledSpriteUsers(const engine::Sprite& copy);

    // A picture drawn from source starts or stops using it (ArtPicture). A card front style's
    // atlas is freed when its last user stops.
    static void RetainSource(const engine::Sprite& source);
    static void ReleaseSource(const engine::Sprite& source);
    // Frees the spare copies made from texture, which is about to go.
    static void ForgetSource(const engine::Texture& texture);

    // Atlases cached so far (a missing one is cached as empty).
    static std::size_t CachedAtlasCount() { return atlasDict.size(); }
    static bool IsAtlasCached(std::string_view path) { return atlasDict.find(path) != atlasDict.end(); }

private:
    friend class AtlasCacheGuard;
    static void EnsureGuard();

    // Atlases belong to the engine's resources; a guard object in the scene empties this map
    // when that engine goes.
    static inline std::map<std::string, const engine::SpriteAtlas*, std::less<>> atlasDict;
    struct ScaledCopy {
        std::unique_ptr<engine::Texture> texture;
        int users = 0;
        std::uint64_t lastUse = 0;
        std::uint64_t sourceSerial = 0;
    };
    // Card front style atlases by texture serial: their path and how many pictures show them.
    struct StyleAtlas {
        std::string path;
        int users = 0;
    };
    static void FreeSpareCopies();

    static inline std::map<std::string, ScaledCopy, std::less<>> scaledDict;
    static inline std::map<std::uint64_t, StyleAtlas> styleAtlases;
    static inline std::uint64_t useClock = 0;
    static inline bool guarded = false;
};

}  // namespace brimlow
