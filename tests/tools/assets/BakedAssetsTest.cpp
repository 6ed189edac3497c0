// SPDX-License-Identifier: MIT
// Checks the baked resources folder against the agreed names, sizes and formats.
//   helpers      resources root, atlas index reader, PNG pixels, WAV reader
//   atlases      every agreed sprite present, inside its sheet, not overlapping
//   card art     opaque faces, rounded corners, no two pictures alike
//   pieces       icons white on transparent
//   backgrounds  one calm, opaque 720 x 1280 picture per theme
//   sounds       short mono 16-bit 44.1 kHz waves that neither clip nor click
//   fonts        the bundled faces
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- helpers ----

std::filesystem::path Root() {
    // Without the variable the path is relative, so the tests must then run from the folder that
    // holds resources.
    const char* dir = std::getenv("SOLITAIRE_RESOURCES");
    return dir ? std::filesystem::path(dir) : std::filesystem::path("resources");
}

// A pixel area of a sheet. The right and bottom edges are exclusive: a sprite with x 0 and w 192
// covers columns 0 to 191.
struct Rect {
    int x, y, w, h;
};

// Reads "name x y w h" lines; a malformed line fails the test that asked.
std::map<std::string, Rect> ReadAtlas(const std::string& path, std::vector<std::string>& names) {
    std::map<std::string, Rect> rects;
    // A missing file records a failure but doesn't stop: no line is read and the caller gets an
    // empty map.
    std::ifstream in(Root() / (path + ".atlas"));
    EXPECT_TRUE(in) << path << ".atlas is missing";
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, extra;
        Rect r{};
        // The second extraction has to fail, so a line with a sixth field is malformed. "a 0 0 192
        // 268" passes, "a 0 0 192 268 7" doesn't, and neither does an empty line.
        bool ok = static_cast<bool>(fields >> name >> r.x >> r.y >> r.w >> r.h) && !(fields >> extra);
        EXPECT_TRUE(ok) << path << ": malformed line \"" << line << "\"";
        if (!ok) continue;
        EXPECT_EQ(rects.count(name), 0u) << path << ": " << name << " listed twice";
        // After a duplicate the map holds the later rectangle, while names keeps both entries in
        // file order.
        rects[name] = r;
        names.push_back(name);
    }
    return rects;
}

// Lets unique_ptr own SDL surfaces, which must be released by SDL and not by delete.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// A PNG as straight RGBA bytes.
class Picture {
public:
    // A failed load or conversion leaves surface null. Check Loaded() before calling anything else
    // here, since the other methods dereference it unconditionally.
    explicit Picture(const std::filesystem::path& file) {
        std::unique_ptr<SDL_Surface, SurfaceFree> loaded(IMG_Load(file.c_str()));
        // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which At() and
        // Alpha() rely on.
        if (loaded) surface.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    bool Loaded() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    const std::uint8_t* At(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than width * 4. With a pitch of 2880,
        // pixel (10, 2) starts at byte 2 * 2880 + 10 * 4 = 5800. The coordinates aren't range
        // checked, so callers test sizes first.
        return static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
    // FNV-1a over a region, to tell pictures apart.
    std::uint64_t Hash(const Rect& r) const {
        // Colour and alpha both count, even the colour of fully transparent pixels. The position
        // in the sheet doesn't, so the same picture packed at two places gives the same hash.
        std::uint64_t h = 1469598103934665603ull;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                for (int c = 0; c < 4; ++c) h = (h ^ At(x, y)[c]) * 1099511628211ull;
            }
        }
        return h;
    }

private:
    std::unique_ptr<SDL_Surface, SurfaceFree> surface;
};

// The header fields stay 0 when no fmt chunk is found. The samples are cut as 16-bit values
// whatever bits says, so they mean something only once format and bits have been checked.
struct Wave {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<std::int16_t> samples;
};

// A minimal RIFF reader: fmt and data chunks, anything else skipped.
bool ReadWave(const std::filesystem::path& file, Wave& wave) {
    std::ifstream in(file, std::ios::binary);
    // A file that can't be opened gives no bytes and is turned down by the length test below.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // RIFF numbers are little-endian. The cast to unsigned char keeps a byte above 127 from being
    // sign-extended over the higher bytes.
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    auto u16 = [&](std::size_t at) { return static_cast<int>(u32(at) & 0xFFFF); };
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" ||
        std::string(bytes.data() + 8, 4) != "WAVE") {
        return false;
    }
    bool haveData = false;
    // A chunk is a four-byte id, a four-byte size and the body. The walk starts after the 12-byte
    // RIFF header and stops when no whole chunk header is left.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(bytes.data() + at, 4);
        std::size_t size = u32(at + 4), body = at + 8;
        // A chunk that claims more bytes than remain rejects the file, though wave may already
        // hold values from earlier chunks.
        if (body + size > bytes.size()) return false;
        // Offsets into the fmt body: format at 0, channels at 2, rate at 4, bits per sample at 14.
        // The byte rate and block alignment between them aren't needed.
        if (id == "fmt " && size >= 16) {
            wave.format = u16(body);
            wave.channels = u16(body + 2);
            wave.rate = static_cast<int>(u32(body + 4));
            wave.bits = u16(body + 14);
        } else if (id == "data") {
            // Takes whole pairs of bytes and drops an odd last one: a size of 5 gives two samples.
            // The cast brings the sign back, so 0xFFFF becomes -1.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wave.samples.push_back(static_cast<std::int16_t>(u16(body + i)));
            }
            haveData = true;
        }
        // Chunks are padded to an even length and the size leaves the padding out, so a body of 5
        // bytes moves the walk on by 6.
        at = body + size + (size & 1);
    }
    // Only the data chunk is required here. A file without fmt still returns true and then fails
    // the caller's checks on the zero fields.
    return haveData;
}

// The `res` column of a catalogue copied into the resources folder.
std::vector<std::string> CatalogueRes(const std::string& file) {
    std::vector<std::string> res;
    std::ifstream in(Root() / "Text" / file);
    EXPECT_TRUE(in) << file << " is missing";
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        // Splits at each comma and knows no quoting, so a quoted comma before the third column
        // would shift it. Rows with fewer than three columns are passed over without a failure.
        std::vector<std::string> cols;
        std::istringstream row(line);
        for (std::string c; std::getline(row, c, ',');) cols.push_back(c);
        if (cols.size() >= 3) res.push_back(cols[2]);
    }
    return res;
}

// ---- the agreed names ----

std::vector<std::string> CardNames(int style) {
    // Style 1 gives 52 names, from poker_s01_club_1 to poker_s01_diamond_13. The value isn't
    // padded, and the fixed zero before the style suits one-digit styles.
    std::vector<std::string> names;
    for (const char* suit : {"club", "heart", "spade", "diamond"}) {
        for (int value = 1; value <= 13; ++value) {
            names.push_back("poker_s0" + std::to_string(style) + "_" + suit + "_" + std::to_string(value));
        }
    }
    return names;
}

std::vector<std::string> Numbered(const std::string& prefix, int count) {
    // Counts from 1 and pads to two digits: ("cardback_", 8) gives cardback_01 to cardback_08.
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i));
    return names;
}

// Used twice: as part of the Table atlas's agreed names, and as the list of sprites that must be
// 96 x 96 white glyphs. A name added here has to meet both.
const std::vector<std::string> ICONS = {
    "icon_undo",  "icon_hint",   "icon_new",    "icon_menu",  "icon_theme",    "icon_daily",
    "icon_settings", "icon_stats", "icon_magic", "icon_close", "icon_play",    "icon_replay",
    "icon_trophy", "icon_sound", "icon_language", "icon_help", "icon_hand",    "icon_arrow",
    "icon_auto",  "icon_reset",  "icon_chevron",
    // The result screen, the reward dialogs and the prompts.
    "icon_chevron_left", "icon_video", "icon_gift", "icon_star_outline", "icon_touch", "icon_check",
    "icon_medal", "icon_developer", "icon_lock",
    // The options' progress file and the guide's keys.
    "icon_export", "icon_import", "icon_arrow_up"};

// The pieces listed here need only be present and well placed, as their sizes vary. The icons are
// appended so that one list serves both tests.
std::vector<std::string> TableNames() {
    std::vector<std::string> names = {
        "pile_outline", "pile_foundation", "pile_stock", "card_shadow", "highlight_frame", "hint_frame",
        "star",         "crown",           "coin",       "magic_wand",  "button_round",    "button_wide",
        "ui_round",     "gift"};
    names.insert(names.end(), ICONS.begin(), ICONS.end());
    return names;
}

// One sheet and what it must hold; path has no extension, as .atlas and .png are added by the
// readers. The card art test also uses w to pick out the card sheets.
struct AtlasCase {
    std::string path;
    std::vector<std::string> names;
    int w, h;  // every sprite's size, or 0 when sizes vary
};

const std::vector<AtlasCase>& Atlases() {
    // Built at the first call, when a test is already running, so ICONS has been initialised by
    // the time TableNames() copies it.
    static const std::vector<AtlasCase> cases = {
        {"Textures/Card_s01", CardNames(1), 192, 268},
        {"Textures/Card_s02", CardNames(2), 192, 268},
        {"Textures/Card_s03", CardNames(3), 192, 268},
        {"Textures/CardFront", Numbered("cardfront_", 3), 192, 268},
        {"Textures/CardBack", Numbered("cardback_", 8), 192, 268},
        {"Textures/Table", TableNames(), 0, 0},
    };
    return cases;
}

// File names without the extension. The "-wav" in some of them belongs to the name, so
// card_error-wav is read from card_error-wav.wav.
const std::vector<std::string> SOUNDS = {"achievement",
                                         "card_error-wav",
                                         "cardbacksite-wav",
                                         "draw_card1-wav",
                                         "draw_card3-wav",
                                         "main_menu_slide_in-wav",
                                         "main_menu_slide_out-wav",
                                         "new_deal-wav",
                                         "new_record",
                                         "place_card-wav",
                                         "undo",
                                         "victory-wav",
                                         "card-fireworks",
                                         "cards_flip",
                                         "Reward",
                                         "star_fly",
                                         "star_collect"};

// ---- atlases ----

TEST(BakedAssets, AtlasesHoldEveryAgreedSpriteInsideTheirSheetWithoutOverlap) {
    for (const AtlasCase& atlas : Atlases()) {
        SCOPED_TRACE(atlas.path);
        std::vector<std::string> order;
        std::map<std::string, Rect> rects = ReadAtlas(atlas.path, order);
        Picture sheet(Root() / (atlas.path + ".png"));
        // Ends the whole test, because the bounds checks below read the sheet's size.
        ASSERT_TRUE(sheet.Loaded());
        std::set<std::string> agreed(atlas.names.begin(), atlas.names.end());
        // The two loops compare both ways: the first finds agreed sprites the sheet lacks, the
        // second finds sprites nobody agreed on.
        for (const std::string& name : atlas.names) EXPECT_EQ(rects.count(name), 1u) << name << " is missing";
        for (const std::string& name : order) EXPECT_EQ(agreed.count(name), 1u) << name << " is not agreed";
        for (const auto& [name, r] : rects) {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= sheet.Width() &&
                        r.y + r.h <= sheet.Height())
                << name << " lies outside the sheet";
            if (atlas.w > 0) {
                EXPECT_EQ(r.w, atlas.w) << name;
                EXPECT_EQ(r.h, atlas.h) << name;
            }
            for (const auto& [other, o] : rects) {
                // Two rectangles are apart when one ends before the other begins on either axis.
                // Touching is allowed: a sprite at x 0 with w 192 is apart from one at x 192.
                bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
                EXPECT_TRUE(name == other || apart) << name << " overlaps " << other;
            }
        }
        EXPECT_LE(std::max(sheet.Width(), sheet.Height()), 4096) << "too large for many GPUs";
    }
}

TEST(BakedAssets, CataloguePicturesExist) {
    struct Case {
        std::string catalogue, atlas;
    };
    for (const Case& c :
         {Case{"cardback.csv", "Textures/CardBack"}, Case{"cardfront.csv", "Textures/CardFront"}}) {
        std::vector<std::string> order;
        std::map<std::string, Rect> rects = ReadAtlas(c.atlas, order);
        std::vector<std::string> res = CatalogueRes(c.catalogue);
        // Without this, a catalogue with no rows would pass, as the loop below would have nothing
        // to check.
        EXPECT_FALSE(res.empty()) << c.catalogue;
        for (const std::string& name : res) EXPECT_EQ(rects.count(name), 1u) << c.catalogue << ": " << name;
    }
    // Backgrounds aren't packed in an atlas, so each theme row must have a picture file of its
    // own.
    for (const std::string& name : CatalogueRes("theme.csv")) {
        EXPECT_TRUE(std::filesystem::exists(Root() / "Textures/Background" / (name + ".png"))) << name;
    }
}

// ---- card art ----

TEST(BakedAssets, CardPicturesHaveOpaqueFacesRoundCornersAndAreAllDifferent) {
    // Shared by all the sheets, so a card that repeats one from another style fails too.
    std::set<std::uint64_t> seen;
    for (const AtlasCase& atlas : Atlases()) {
        // Keeps the sheets of card-sized pictures. Table has w 0 and is skipped.
        if (atlas.w != 192) continue;
        SCOPED_TRACE(atlas.path);
        std::vector<std::string> order;
        std::map<std::string, Rect> rects = ReadAtlas(atlas.path, order);
        Picture sheet(Root() / (atlas.path + ".png"));
        ASSERT_TRUE(sheet.Loaded());
        for (const auto& [name, r] : rects) {
            // Opaque along the middle of every edge, transparent in the very corners.
            for (auto [x, y] : {std::pair{r.w / 2, 3},
                                {r.w / 2, r.h - 4},
                                {3, r.h / 2},
                                {r.w - 4, r.h / 2},
                                std::pair{r.w / 2, r.h / 2}}) {
                // For a 192 x 268 card the points are (96, 3), (96, 264), (3, 134), (188, 134) and
                // (96, 134). The three outermost pixels of each edge aren't tested.
                EXPECT_EQ(sheet.Alpha(r.x + x, r.y + y), 255) << name << " at " << x << "," << y;
            }
            for (auto [x, y] : {std::pair{0, 0}, {r.w - 1, 0}, {0, r.h - 1}, {r.w - 1, r.h - 1}}) {
                // Below 40 rather than exactly 0, so a faint trace of a smoothed edge in the
                // corner pixel is accepted.
                EXPECT_LT(sheet.Alpha(r.x + x, r.y + y), 40) << name << " corner " << x << "," << y;
            }
            // A deck whose element lookup failed would repeat one picture; previews repeat a front.
            if (atlas.path != "Textures/CardFront") {
                // insert() reports false in second when the hash is already there, which means an
                // equal picture came earlier.
                EXPECT_TRUE(seen.insert(sheet.Hash(r)).second) << name << " repeats another picture";
            }
        }
    }
}

// ---- pieces ----

TEST(BakedAssets, IconsAreWhiteOnTransparent) {
    std::vector<std::string> order;
    std::map<std::string, Rect> rects = ReadAtlas("Textures/Table", order);
    Picture sheet(Root() / "Textures/Table.png");
    ASSERT_TRUE(sheet.Loaded());
    for (const std::string& icon : ICONS) {
        // Must come before rects[icon], which would otherwise add an empty rectangle for a missing
        // name.
        ASSERT_EQ(rects.count(icon), 1u) << icon;
        const Rect& r = rects[icon];
        EXPECT_EQ(r.w, 96) << icon;
        EXPECT_EQ(r.h, 96) << icon;
        // covered counts pixels more than half opaque. coloured starts at a lower alpha, so that
        // soft edges have to be white as well, while the faintest pixels are left out.
        int covered = 0, coloured = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                const std::uint8_t* p = sheet.At(x, y);
                if (p[3] > 128) ++covered;
                if (p[3] > 64 && (p[0] < 235 || p[1] < 235 || p[2] < 235)) ++coloured;
            }
        }
        // Of the 9216 pixels in an icon, the integer limits work out at 460 and 6451, so between
        // 461 and 6450 must be covered.
        EXPECT_GT(covered, 96 * 96 / 20) << icon << " is nearly empty";
        EXPECT_LT(covered, 96 * 96 * 7 / 10) << icon << " is a block, not a glyph";
        EXPECT_EQ(coloured, 0) << icon << " is not white";
        EXPECT_EQ(sheet.Alpha(r.x, r.y), 0) << icon;
    }
}

// The UI's nine-slice shape: white wherever it covers, clear in its corners, and a solid band
// between the 48-pixel corners that stretches without seams.
TEST(BakedAssets, TheUiRoundShapeIsWhiteWithRoundCornersAndASolidMiddle) {
    std::vector<std::string> order;
    std::map<std::string, Rect> rects = ReadAtlas("Textures/Table", order);
    Picture sheet(Root() / "Textures/Table.png");
    ASSERT_TRUE(sheet.Loaded());
    ASSERT_EQ(rects.count("ui_round"), 1u);
    const Rect& r = rects["ui_round"];
    // The fixed offsets below hold only for this size: a corner of 48, a band of 32 and another
    // corner of 48 make 128.
    ASSERT_EQ(r.w, 128);
    ASSERT_EQ(r.h, 128);
    int coloured = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const std::uint8_t* p = sheet.At(x, y);
            if (p[3] > 64 && (p[0] < 235 || p[1] < 235 || p[2] < 235)) ++coloured;
        }
    EXPECT_EQ(coloured, 0) << "tinted by the UI, so white";
    // Offsets 48 to 79 are the band between the corners. It must be fully opaque right up to the
    // top and left edges, and along the diagonal through the centre.
    for (int i = 48; i < 80; ++i) {
        EXPECT_EQ(sheet.Alpha(r.x + i, r.y), 255) << "top edge " << i;
        EXPECT_EQ(sheet.Alpha(r.x, r.y + i), 255) << "left edge " << i;
        EXPECT_EQ(sheet.Alpha(r.x + i, r.y + i), 255) << "middle " << i;
    }
    // Samples (2, 2) and (125, 125) within the sprite, just inside two opposite corners, where the
    // rounding must leave nothing.
    EXPECT_EQ(sheet.Alpha(r.x + 2, r.y + 2), 0) << "a round corner";
    EXPECT_EQ(sheet.Alpha(r.x + r.w - 3, r.y + r.h - 3), 0) << "a round corner";
}

// ---- backgrounds ----

TEST(BakedAssets, EveryThemeBackgroundIsAnOpaqueCalmTable) {
    std::set<std::uint64_t> seen;
    for (const std::string& name : CatalogueRes("theme.csv")) {
        SCOPED_TRACE(name);
        Picture bg(Root() / "Textures/Background" / (name + ".png"));
        ASSERT_TRUE(bg.Loaded());
        // The sampling loops and the hash use these numbers as bounds, so another size has to stop
        // the test here.
        ASSERT_EQ(bg.Width(), 720);
        ASSERT_EQ(bg.Height(), 1280);
        double sum = 0, step = 0;
        int n = 0;
        // Looks at every eighth pixel of every eighth row: 90 columns by 160 rows, or 14400
        // samples. x + 1 stays inside the row for the right-hand neighbour.
        for (int y = 0; y < 1280; y += 8) {
            for (int x = 0; x + 1 < 720; x += 8) {
                const std::uint8_t* p = bg.At(x, y);
                const std::uint8_t* q = bg.At(x + 1, y);
                ASSERT_EQ(p[3], 255) << "transparent at " << x << "," << y;
                // Brightness with the Rec. 709 weights, from 0 for black to 1 for white. A grey of
                // 128 gives about 0.5.
                double lum = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
                sum += lum;
                // Adds the differences of three channels, hence the extra division by 3 in the
                // check. That leaves the mean step per channel, on the scale of 0 to 255.
                step += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
                ++n;
            }
        }
        // White cards must stand out, and neighbouring pixels must not jump about.
        EXPECT_LT(sum / n, 0.55) << "too bright behind white cards";
        EXPECT_GT(sum / n, 0.05) << "black";
        EXPECT_LT(step / n / 3, 10.0) << "too busy";
        // Hashes the whole picture, so two themes fail only when every pixel is equal.
        EXPECT_TRUE(seen.insert(bg.Hash({0, 0, 720, 1280})).second) << "same picture as another theme";
    }
}

// ---- sounds ----

TEST(BakedAssets, SoundsAreShortQuietMonoWavesWithoutClicks) {
    for (const std::string& name : SOUNDS) {
        SCOPED_TRACE(name);
        Wave wave;
        ASSERT_TRUE(ReadWave(Root() / "Sound" / (name + ".wav"), wave));
        // Format 1 is uncompressed PCM. Together with 16 bits and one channel it makes each entry
        // of samples one moment of sound, which the length and peak checks below assume.
        EXPECT_EQ(wave.format, 1);
        EXPECT_EQ(wave.channels, 1);
        EXPECT_EQ(wave.rate, 44100);
        EXPECT_EQ(wave.bits, 16);
        // At this rate the limits mean more than 2205 and fewer than 110250 samples.
        double seconds = static_cast<double>(wave.samples.size()) / 44100.0;
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, 2.5);
        int peak = 0;
        // Widened to int before abs(), as -32768 has no positive 16-bit counterpart. The peak has
        // to end up between 3277 and 29490.
        for (std::int16_t s : wave.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767 * 0.9) << "too loud to mix with others";
        EXPECT_GT(peak, 32767 * 0.1) << "nearly silent";
        // front() and back() may not be called on an empty vector, so this has to stop the test.
        ASSERT_FALSE(wave.samples.empty());
        // A wave that begins or ends far from zero jumps audibly. 600 is about 2% of full scale.
        EXPECT_LT(std::abs(wave.samples.front()), 600) << "starts with a click";
        EXPECT_LT(std::abs(wave.samples.back()), 600) << "ends with a click";
    }
}

// ---- fonts ----

TEST(BakedAssets, FontsAreBundled) {
    for (const char* font : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSansCJK-Regular.ttc"}) {
        std::ifstream in(Root() / "Fonts" / font, std::ios::binary);
        ASSERT_TRUE(in) << font;
        // Zeroed first, so a file shorter than four bytes is compared with known contents.
        char tag[4] = {};
        in.read(tag, 4);
        // The length is given because the TrueType tag contains zero bytes, at which a plain C
        // string would end. OTTO marks OpenType with CFF outlines, ttcf a font collection.
        std::string t(tag, 4);
        EXPECT_TRUE(t == std::string("\0\1\0\0", 4) || t == "OTTO" || t == "ttcf" || t == "true") << font;
    }
    EXPECT_TRUE(std::filesystem::exists(Root() / "THIRD_PARTY.md"));
}

}  // namespace
