// SPDX-License-Identifier: MIT
// Sections: path checks, SpriteAtlas, Resources (text, atlases, sprites, fonts), Templates.
#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#ifndef SOLITAIRE_DEFAULT_RESOURCES
#define SOLITAIRE_DEFAULT_RESOURCES "resources"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

// A relative path that stays below the root.
bool IsSafeRelative(std::string_view path) {
    // An empty path is refused too, so FullPath can hand back an empty string as its one sign of
    // refusal.
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    // Paths end up as C strings in calls such as IMG_Load, where a NUL would cut the name short
    // after it had passed this check.
    if (path.find('\0') != std::string_view::npos) return false;
    // Compares whole components: "a/../b" is refused, while a name such as "a..b" passes.
    for (const auto& part : fs::path(std::string(path)))
        if (part == "..") return false;
    return true;
}

bool IsFile(const std::string& path) {
    // With an error_code, a failing lookup yields false where the other overload would throw.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// Binary mode keeps the bytes as they are, which PNG data needs; text therefore keeps its "\r". An
// empty file gives an empty string, and nullopt means it could not be opened.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

// --- SpriteAtlas --------------------------------------------------------------------------

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    // The returned pointer aims into the map and lasts only as long as the atlas, so
    // Resources::Unload ends it.
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

std::optional<Sprite> SpriteAtlas::Get(std::string_view name) const {
    if (const Sprite* s = Find(name)) return *s;
    return std::nullopt;
}

// Names come in the map's sorted order, not in the order of the index file.
std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (auto& [name, sprite] : sprites) names.push_back(name);
    return names;
}

// --- Resources ----------------------------------------------------------------------------

Resources::Resources(std::string rootDir) : root(std::move(rootDir)) {
    // From here on root is the member, already filled from rootDir. A variable that is set but
    // empty counts as unset.
    if (root.empty())
        if (const char* env = std::getenv("SOLITAIRE_RESOURCES"); env && *env) root = env;
    if (root.empty()) root = SOLITAIRE_DEFAULT_RESOURCES;
}

Resources::~Resources() {
    // Fonts must be closed before TTF_Quit. Entries may be null, since LoadFont also caches its
    // failures.
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
    fonts.clear();
    if (ttfStarted) TTF_Quit();
}

std::string Resources::FullPath(std::string_view path) const {
    if (!IsSafeRelative(path)) return {};
    return (fs::path(root) / fs::path(std::string(path))).string();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::string base = FullPath(path);
    if (base.empty()) {
        Log::Warning("Resources: refused path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    // The first name that exists decides: "Data/a" is tried before "Data/a.txt". If that file
    // cannot be opened the result is nullopt, and later extensions are not tried.
    for (const char* ext : {"", ".txt", ".csv", ".json"}) {
        std::string candidate = base + ext;
        if (IsFile(candidate)) return ReadFile(candidate);
    }
    return std::nullopt;
}

const SpriteAtlas* Resources::LoadAtlas(std::string_view path) {
    // The cache comes first, so a loaded atlas is returned without touching the disk again.
    if (auto it = atlases.find(path); it != atlases.end()) return it->second.get();
    std::string base = FullPath(path);
    if (base.empty() || missing.count(path)) return nullptr;
    auto fail = [&](const std::string& why) -> const SpriteAtlas* {
        Log::Warning("Resources: atlas \"" + std::string(path) + "\" " + why);
        // Remembering the path makes later calls return early, without another disk access or log
        // line.
        missing.emplace(std::string(path), true);
        return nullptr;
    };
    auto index = ReadFile(base + ".atlas");
    if (!index) return fail("has no index");
    SDL_Surface* surface = IMG_Load((base + ".png").c_str());
    if (!surface) return fail(std::string("has no picture: ") + IMG_GetError());
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->texture = std::make_unique<Texture>(surface);
    const int tw = atlas->texture->Width(), th = atlas->texture->Height();
    std::istringstream lines(*index);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counts blank and comment lines too, so the number in the warning matches the index file.
        ++number;
        // Index files with Windows line ends keep a "\r" here because ReadFile does not translate
        // them.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, extra;
        long x, y, w, h;
        // Exactly five fields are accepted. "ace 0 0 64 96" passes; a sixth field, or a name
        // containing a space, makes the line fail.
        bool ok = static_cast<bool>(fields >> name >> x >> y >> w >> h) && !(fields >> extra);
        // The leading ok matters: after a failed read some of the numbers are unset and must not
        // be looked at. The rectangle has to lie inside the texture: in one 100 wide, x 40 with w
        // 64 ends at 104 and is skipped.
        ok = ok && w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= tw && y + h <= th;
        if (!ok) {
            Log::Warning("Resources: atlas \"" + std::string(path) + "\" line " + std::to_string(number) +
                         " skipped: \"" + line + "\"");
            continue;
        }
        // Sprites keep a plain pointer to the texture. It stays valid when the atlas moves into
        // the cache, as only the owning pointer moves. A repeated name overwrites the earlier
        // rectangle.
        atlas->sprites[name] = Sprite{
            atlas->texture.get(),
            {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)}};
    }
    // Taken before the move below empties atlas.
    const SpriteAtlas* result = atlas.get();
    atlases.emplace(std::string(path), std::move(atlas));
    return result;
}

std::optional<Sprite> Resources::LoadSprite(std::string_view path) {
    if (auto it = textures.find(path); it != textures.end()) {
        const Texture* t = it->second.get();
        // A single picture is a sprite whose rectangle covers its whole texture.
        return Sprite{t, {0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())}};
    }
    SDL_Surface* surface = ReadSurface(path);
    if (!surface) return std::nullopt;
    return AddSprite(path, surface);
}

// Neither looks in textures nor adds to it, so each successful call decodes the file anew. A
// failure is still recorded in missing by ReadSurface.
std::unique_ptr<Texture> Resources::ReadPicture(std::string_view path) {
    SDL_Surface* surface = ReadSurface(path);
    return surface ? std::make_unique<Texture>(surface) : nullptr;
}

SDL_Surface* Resources::ReadSurface(std::string_view path) {
    std::string full = FullPath(path);
    if (full.empty() || missing.count(path)) return nullptr;
    // "Cards/back" is tried as it stands, then as "Cards/back.png".
    std::string file = IsFile(full) ? full : full + ".png";
    SDL_Surface* surface = IsFile(file) ? IMG_Load(file.c_str()) : nullptr;
    if (!surface) {
        Log::Warning("Resources: no picture \"" + std::string(path) + "\"");
        missing.emplace(std::string(path), true);
    }
    return surface;
}

// An atlas and a picture can share a path; the atlas goes first and a second call is needed for
// the picture. Textures parked in replaced are not touched.
bool Resources::Unload(std::string_view path) {
    if (auto it = atlases.find(path); it != atlases.end()) {
        atlases.erase(it);
        return true;
    }
    if (auto it = textures.find(path); it != textures.end()) {
        textures.erase(it);
        return true;
    }
    return false;
}

std::optional<Sprite> Resources::LoadPictureFile(const fs::path& file, const PictureLimits& limits,
                                                 std::string* error) {
    // A key no resource path can have: those are relative.
    const std::string key = "file://" + file.string();
    // A cached picture is returned without being checked against the limits of this call.
    if (auto it = textures.find(key); it != textures.end()) {
        const Texture* t = it->second.get();
        return Sprite{t, {0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())}};
    }
    const auto fail = [&](std::string why) -> std::optional<Sprite> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string problem;
    // Comes before ReadFile so that a file breaking the limits is not loaded into memory.
    if (!CheckPictureFile(file, limits, &problem)) return fail(problem);
    const std::optional<std::string> bytes = ReadFile(file.string());
    if (!bytes) return fail("cannot read the file");
    // SDL does not copy this memory, so bytes must outlive the decoding. The 1 in the next call
    // makes SDL_image close the stream, whether or not decoding succeeds.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (!surface) return fail(std::string("does not decode: ") + IMG_GetError());
    return AddSprite(key, surface);
}

std::optional<Sprite> Resources::AddSprite(std::string_view path, const Pixels& pixels) {
    return AddTexture(path, std::make_unique<Texture>(pixels));
}

std::optional<Sprite> Resources::AddSprite(std::string_view path, SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    return AddTexture(path, std::make_unique<Texture>(surface));
}

std::optional<Sprite> Resources::AddTexture(std::string_view path, std::unique_ptr<Texture> texture) {
    // Checked before the slot is touched: a texture without a surface leaves an earlier entry
    // under this path in place.
    if (texture->Surface() == nullptr) return std::nullopt;
    const Texture* t = texture.get();
    auto& slot = textures[std::string(path)];
    // The old texture is parked, not freed, and stays until this Resources is destroyed. Repeated
    // replacement under one path therefore adds up in memory.
    if (slot) replaced.push_back(std::move(slot));
    slot = std::move(texture);
    // Forgets an earlier failure. Otherwise ReadSurface would keep refusing the path for
    // ReadPicture, and for LoadSprite once the entry is unloaded.
    missing.erase(std::string(path));
    return Sprite{t, {0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())}};
}

TTF_Font* Resources::LoadFont(std::string_view language, bool bold, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    // Faces of the CJK collection: 0 Japanese, 1 Korean, 2 Simplified, 3 Traditional Chinese.
    int face = -1;
    // The exact Traditional tags must be tested before the "zh" prefix, which would match them as
    // well. Other languages keep -1 and use the plain Noto fonts.
    if (language.starts_with("ja"))
        face = 0;
    else if (language.starts_with("ko"))
        face = 1;
    else if (language == "zh-Hant" || language == "zh-TW" || language == "zh-HK")
        face = 3;
    else if (language.starts_with("zh"))
        face = 2;
    // The key holds the face, not the language: bold "ja" at 24 gives "0b24", and "en" and "fr"
    // share "-1r24" for regular.
    std::string key = std::to_string(face) + (bold ? "b" : "r") + std::to_string(pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;

    if (!ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Resources: fonts unavailable: ") + TTF_GetError());
            // Only this key is marked as failed; a request with another key tries TTF_Init again.
            fonts[key] = nullptr;
            return nullptr;
        }
        ttfStarted = true;
    }
    // Order is preference: the CJK files when a face was chosen, then plain Noto, each time below
    // the root before the system folder, and the wanted weight before regular.
    std::vector<std::string> candidates;
    if (face >= 0) {
        candidates = {FullPath(bold ? "Fonts/NotoSansCJK-Bold.ttc" : "Fonts/NotoSansCJK-Regular.ttc"),
                      FullPath("Fonts/NotoSansCJK-Regular.ttc"),
                      bold ? "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
                           : "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
    }
    candidates.push_back(FullPath(bold ? "Fonts/NotoSans-Bold.ttf" : "Fonts/NotoSans-Regular.ttf"));
    candidates.push_back(FullPath("Fonts/NotoSans-Regular.ttf"));
    candidates.push_back(bold ? "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
                              : "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
    candidates.push_back("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
    TTF_Font* font = nullptr;
    for (const std::string& file : candidates) {
        if (!IsFile(file)) continue;
        bool collection = file.ends_with(".ttc");
        // Only a .ttc holds several faces; a .ttf is opened at index 0 even when a CJK face was
        // asked for.
        font = TTF_OpenFontIndex(file.c_str(), pixelSize, collection ? std::max(face, 0) : 0);
        if (font) break;
    }
    if (!font && !missing.count("font:" + key)) {
        Log::Warning("Resources: no font for language \"" + std::string(language) + "\"");
        missing.emplace("font:" + key, true);
    }
    // A null result is cached too, so the candidates are not searched again for this key. The map
    // owns the font, so callers must not close it.
    fonts[key] = font;
    return font;
}

// --- Templates ----------------------------------------------------------------------------

void Templates::Register(std::string path, Factory factory) {
    // An empty std::function would throw when called, so it is never stored. Registering a path
    // again replaces its factory.
    if (!factory) return;
    factories[std::move(path)] = std::move(factory);
}

bool Templates::Has(std::string_view path) const {
    return factories.find(path) != factories.end();
}

Object* Templates::Instantiate(std::string_view path, Object* parent) {
    auto it = factories.find(path);
    if (it == factories.end()) {
        Log::Warning("Templates: no template \"" + std::string(path) + "\"");
        return nullptr;
    }
    // The factory returns a reference, so a found template always yields an object. Attaching it
    // to parent is left to the factory.
    return &it->second(engine.GetScene(), parent);
}

}  // namespace engine
