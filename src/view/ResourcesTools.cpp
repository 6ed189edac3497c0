// SPDX-License-Identifier: MIT
#include "view/ResourcesTools.h"

#include <fmt/format.h>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "view/ArtScaler.h"

namespace brimlow {

// Loads templates, texts and pictures through the current engine and keeps static caches of
// atlases and resampled sprites. A sprite request tries the atlas cache first and loads on a miss;
// resampled copies and card front style atlases also carry user counts that decide when they are
// freed. Each acquire or retain therefore needs its matching release. The caches outlive an engine
// while the atlases in them do not, so EnsureGuard puts a guard object in the scene that empties
// them when it is destroyed.
class AtlasCacheGuard : public engine::Component {
public:
    ~AtlasCacheGuard() override {
        ResourcesTools::atlasDict.clear();
        ResourcesTools::scaledDict.clear();
        ResourcesTools::styleAtlases.clear();
        // Lets the next EnsureGuard place a new guard in the next engine's scene.
        ResourcesTools::guarded = false;
    }
};

namespace {

engine::Resources* CurrentResources() {
    // Asked for on each call rather than stored, because the current engine can change or be
    // absent.
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? &engine->GetResources() : nullptr;
}

}  // namespace

void ResourcesTools::EnsureGuard() {
    if (guarded) return;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return;
    // Created on first use; it draws nothing and takes no input.
    engine::Object& holder = engine->GetScene().CreateObject("[ResourcesTools]");
    // A scene change must not destroy the holder, since its guard would empty the caches while
    // pictures still use the copies.
    holder.dontDestroyOnLoad = true;
    holder.AddComponent<AtlasCacheGuard>();
    // Whatever was cached before this guard existed is not tied to this engine, so it is dropped.
    atlasDict.clear();
    scaledDict.clear();
    styleAtlases.clear();
    guarded = true;
}

std::string ResourcesTools::CardFrontStyleAtlas(int style) {
    // The result has to start with CARD_FRONT_STYLE_PREFIX, or LoadAtlasSprite would not register
    // the atlas for counting. Style 12 gives "Textures/Card_s12".
    return fmt::format("Textures/Card_s{:02d}", style);
}

engine::Object* ResourcesTools::LoadTemplate(std::string_view path, engine::Object* parent) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr || !engine->GetTemplates().Has(path)) return nullptr;
    return engine->GetTemplates().Instantiate(path, parent);
}

std::optional<std::string> ResourcesTools::ReadTextFile(std::string_view textName) {
    engine::Resources* resources = CurrentResources();
    // Without an engine the text counts as missing and gives the same warning.
    std::optional<std::string> text = resources != nullptr ? resources->LoadText(textName) : std::nullopt;
    if (!text) engine::Log::Warning("ReadTextFile not find " + std::string(textName));
    return text;
}

std::optional<engine::Sprite> ResourcesTools::LoadSprite(std::string_view path) {
    engine::Resources* resources = CurrentResources();
    if (resources == nullptr || path.empty()) return std::nullopt;
    return resources->LoadSprite(path);
}

std::optional<engine::Sprite> ResourcesTools::LoadBackground(std::string_view res) {
    // Tested before the folder is added, because the joined path is never empty and LoadSprite's
    // own test would let it through.
    if (res.empty()) return std::nullopt;
    return LoadSprite(std::string(BACKGROUND_FOLDER) + std::string(res));
}

std::unique_ptr<engine::Texture> ResourcesTools::ReadBackground(std::string_view res) {
    engine::Resources* resources = CurrentResources();
    if (resources == nullptr || res.empty()) return nullptr;
    return resources->ReadPicture(std::string(BACKGROUND_FOLDER) + std::string(res));
}

std::optional<engine::Sprite> ResourcesTools::LoadCardFrontStyle(int style, std::string_view spriteName) {
    std::string path = CardFrontStyleAtlas(style);
    if (path.empty() || spriteName.empty()) return std::nullopt;
    return LoadAtlasSprite(path, spriteName);
}

void ResourcesTools::RetainSource(const engine::Sprite& source) {
    if (source.texture == nullptr) return;
    // Only textures registered by LoadAtlasSprite as front styles are counted; for others, such as
    // the card backs, this does nothing.
    if (auto it = styleAtlases.find(source.texture->Serial()); it != styleAtlases.end()) ++it->second.users;
}

void ResourcesTools::ReleaseSource(const engine::Sprite& source) {
    if (source.texture == nullptr) return;
    // With two users the first release lowers the count to 1 and returns; the second brings it to
    // 0 and goes on to free the atlas.
    auto it = styleAtlases.find(source.texture->Serial());
    // A release nobody retained before (an unbalanced call) frees nothing.
    if (it == styleAtlases.end() || it->second.users <= 0 || --it->second.users > 0) return;
    // No card shows this style any more (another was chosen): it loads again when chosen again.
    const std::string path = it->second.path;
    // The path was copied out above because erasing the entry destroys it.
    styleAtlases.erase(it);
    // Must come before Unload, as it reads the serial from the texture that goes with the atlas.
    ForgetSource(*source.texture);
    // The cached pointer goes before the atlas is unloaded, so a later lookup loads it again
    // instead of following a dead pointer.
    atlasDict.erase(path);
    if (engine::Resources* resources = CurrentResources()) resources->Unload(path);
}

void ResourcesTools::ForgetSource(const engine::Texture& texture) {
    // Copies still in use stay, since a sprite handed out points at their texture. Once released
    // they fall under the spare limit like the others.
    std::erase_if(scaledDict, [serial = texture.Serial()](const auto& entry) {
        return entry.second.sourceSerial == serial && entry.second.users == 0;
    });
}

std::optional<engine::Sprite> ResourcesTools::LoadCardBackStyle(std::string_view spriteName) {
    if (spriteName.empty()) return std::nullopt;
    return LoadAtlasSprite(CARD_BACK_STYLE_ATLAS, spriteName);
}

std::optional<engine::Sprite> ResourcesTools::LoadAtlasSprite(std::string_view spriteAtlasPath,
                                                              std::string_view spriteName) {
    if (std::optional<engine::Sprite> cached = FindSpriteFormCache(spriteAtlasPath, spriteName))
        return cached;
    engine::Resources* resources = CurrentResources();
    if (resources == nullptr) return std::nullopt;
    const engine::SpriteAtlas* atlas = resources->LoadAtlas(spriteAtlasPath);
    // A cached atlas that lacks the sprite also leads here, so the path may be present already.
    if (!IsAtlasCached(spriteAtlasPath)) atlasDict.emplace(std::string(spriteAtlasPath), atlas);
    // A card front style is only needed while cards show it.
    if (atlas != nullptr && atlas->GetTexture() != nullptr &&
        spriteAtlasPath.starts_with(CARD_FRONT_STYLE_PREFIX))
        styleAtlases.try_emplace(atlas->GetTexture()->Serial(), StyleAtlas{std::string(spriteAtlasPath)});
    return SpriteFormAtlas(atlas, spriteName);
}

std::optional<engine::Sprite> ResourcesTools::FindSpriteFormCache(std::string_view spriteAtlasPath,
                                                                  std::string_view spriteName) {
    // Has to run before the lookup, because placing a new guard clears the map.
    EnsureGuard();
    auto it = atlasDict.find(spriteAtlasPath);
    if (it == atlasDict.end()) return std::nullopt;
    return SpriteFormAtlas(it->second, spriteName);
}

std::optional<engine::Sprite> ResourcesTools::AcquireScaledSprite(const engine::Sprite& source, int width,
                                                                  int height) {
    const engine::Texture* texture = source.texture;
    if (texture == nullptr || width <= 0 || height <= 0) return std::nullopt;
    if (engine::Engine::Current() == nullptr) return std::nullopt;
    EnsureGuard();
    const engine::Rect& r = source.rect;
    // By serial: a texture freed (a style no longer shown) may leave its address to a new one.
    std::string key =
        fmt::format("{}/{}_{}_{}_{}@{}x{}", texture->Serial(), r.x, r.y, r.w, r.h, width, height);
    // The key holds the source serial, region and target size, so equal requests share one
    // texture.
    auto it = scaledDict.find(key);
    if (it == scaledDict.end()) {
        const std::optional<engine::Pixels> region = texture->ReadPixels(
            static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h));
        const std::optional<engine::Pixels> pixels =
            region ? ArtScaler::Resample(*region, width, height) : std::nullopt;
        // Nothing is stored on failure, so a later request tries again.
        if (!pixels) return std::nullopt;
        // A new copy starts with no users; the shared lines below count the caller for new and
        // found copies alike. The source serial lets ForgetSource find it.
        it = scaledDict
                 .emplace(std::move(key),
                          ScaledCopy{std::make_unique<engine::Texture>(*pixels), 0, 0, texture->Serial()})
                 .first;
    }
    ScaledCopy& copy = it->second;
    ++copy.users;
    // The clock is a counter, not a time: a higher number means a later use, which is all
    // FreeSpareCopies compares.
    copy.lastUse = ++useClock;
    return engine::Sprite{copy.texture.get(), {0, 0, static_cast<float>(width), static_cast<float>(height)}};
}

void ResourcesTools::ReleaseScaledSprite(const engine::Sprite& copy) {
    // A sprite does not carry its key, so the entry is found by its texture pointer.
    for (auto& [key, entry] : scaledDict)
        if (entry.texture.get() == copy.texture) {
            // The count stops at 0, so one release too many cannot turn it negative and hide the
            // copy from the spare count.
            if (entry.users > 0) --entry.users;
            entry.lastUse = ++useClock;
            break;
        }
    // Run after the count drops, since this release may have made one more copy spare.
    FreeSpareCopies();
}

int ResourcesTools::ScaledSpriteUsers(const engine::Sprite& copy) {
    for (const auto& [key, entry] : scaledDict)
        if (entry.texture.get() == copy.texture) return entry.users;
    // An unknown sprite gives 0, the same answer as a spare copy.
    return 0;
}

void ResourcesTools::FreeSpareCopies() {
    std::size_t spare = 0;
    for (const auto& [key, entry] : scaledDict) spare += entry.users == 0;
    // With 66 spare copies and a limit of 64 this runs twice. More spares than the limit means at
    // least one entry without users, so oldest is a real entry when it is erased.
    while (spare > SPARE_SCALED) {
        auto oldest = scaledDict.end();
        for (auto it = scaledDict.begin(); it != scaledDict.end(); ++it)
            if (it->second.users == 0 &&
                (oldest == scaledDict.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        scaledDict.erase(oldest);
        --spare;
    }
}

std::optional<engine::Sprite> ResourcesTools::SpriteFormAtlas(const engine::SpriteAtlas* atlas,
                                                              std::string_view spriteName) {
    // A missing atlas and a missing sprite end in the same warning. The sprite is returned by
    // value, but its texture still belongs to the atlas.
    if (atlas != nullptr)
        if (const engine::Sprite* sprite = atlas->Find(spriteName)) return *sprite;
    engine::Log::Warning(std::string(spriteName) + " not found !");
    return std::nullopt;
}

}  // namespace brimlow
