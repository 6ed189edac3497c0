// SPDX-License-Identifier: MIT
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A throw-away resources folder.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests apart that run at the same time
        // in several processes.
        root = fs::temp_directory_path() / ("engine-resources-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "Text");
        fs::create_directories(root / "Textures");
        // The text arrives as a view, so it is stored as a string of its own. The sink points at
        // this fixture and must not outlive it.
        Log::SetSink([this](LogLevel, std::string_view s) { logged.emplace_back(s); });
    }
    void TearDown() override {
        // Taken out before the fixture goes, since the log is shared by the whole process.
        Log::SetSink(nullptr);
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // next line reads it. The folder must exist already.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
    // The picture stays blank, as the tests look only at its size.
    void WritePng(const std::string& path, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(IMG_SavePNG(s, (root / path).c_str()), 0);
        SDL_FreeSurface(s);
    }

    fs::path root;
    std::vector<std::string> logged;
};

TEST_F(ResourcesTest, TextIsFoundWithOrWithoutItsExtension) {
    Write("Text/theme.csv", "id,sort\nTheme01,1\n");
    Write("Text/default.json", "{}");
    Write("Text/plain", "as is");
    Resources r(root.string());
    // The same name works bare or in full: "Text/theme" leads to the .csv and "Text/default" to
    // the .json, while "Text/plain" is a file without an extension.
    EXPECT_EQ(r.LoadText("Text/theme"), "id,sort\nTheme01,1\n");
    EXPECT_EQ(r.LoadText("Text/theme.csv"), "id,sort\nTheme01,1\n");
    EXPECT_EQ(r.LoadText("Text/default"), "{}");
    EXPECT_EQ(r.LoadText("Text/plain"), "as is");
    EXPECT_EQ(r.LoadText("Text/missing"), std::nullopt);
    EXPECT_EQ(r.LoadText("Text"), std::nullopt) << "a folder is not a text";
}

TEST_F(ResourcesTest, PathsOutsideTheRootAreRefused) {
    Write("Text/inside.txt", "ok");
    fs::create_directories(root / "sub");
    // The root is a subfolder, so Text/inside.txt really exists one level above it. A null result
    // for "../Text/inside" thus comes from refusing the path, not from a missing file.
    Resources r((root / "sub").string());
    for (const char* path : {"../Text/inside", "/etc/passwd", "a/../../Text/inside", "", ".."}) {
        EXPECT_EQ(r.LoadText(path), std::nullopt) << path;
        EXPECT_EQ(r.FullPath(path), "") << path;
        EXPECT_EQ(r.LoadAtlas(path), nullptr) << path;
        EXPECT_EQ(r.LoadSprite(path), std::nullopt) << path;
    }
    // An accepted path is only joined to the root; nothing has to exist there.
    EXPECT_EQ(r.FullPath("Text/x"), (root / "sub" / "Text/x").string());
}

TEST_F(ResourcesTest, AtlasIndexNamesRectanglesAndSkipsBadLines) {
    // The picture's size decides which rectangles fit: star ends at x 48 of 64, while too_wide
    // would end at 40 + 32 = 72 and is skipped.
    WritePng("Textures/Table.png", 64, 32);
    Write("Textures/Table.atlas",
          "pile_outline 0 0 32 32\r\n"
          "\n"
          "# a comment\n"
          "star 32 0 16 16\n"
          "too_wide 40 0 32 8\n"
          "negative -1 0 4 4\n"
          "empty 0 0 0 4\n"
          "short 1 2 3\n"
          "extra 0 0 4 4 9\n"
          "letters a b c d\n");
    Resources r(root.string());
    const SpriteAtlas* atlas = r.LoadAtlas("Textures/Table");
    ASSERT_NE(atlas, nullptr);
    // The first line ends in a carriage return and still counts. The blank line and the comment
    // are dropped without a log entry, so the six entries counted below are the six bad lines.
    EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"pile_outline", "star"}));
    ASSERT_TRUE(atlas->Get("star"));
    EXPECT_EQ(atlas->Get("star")->rect, (Rect{32, 0, 16, 16}));
    EXPECT_EQ(atlas->Get("star")->texture->Width(), 64);
    EXPECT_EQ(atlas->Find("nope"), nullptr);
    EXPECT_EQ(r.LoadAtlas("Textures/Table"), atlas) << "cached";
    EXPECT_EQ(logged.size(), 6u) << "one line per skipped entry";

    EXPECT_EQ(r.LoadAtlas("Textures/Missing"), nullptr);
    Write("Textures/NoPicture.atlas", "a 0 0 1 1\n");
    // An index alone is not enough: the picture has to be there and, in the next case, has to
    // decode.
    EXPECT_EQ(r.LoadAtlas("Textures/NoPicture"), nullptr);
    Write("Textures/Broken.png", "not a png");
    Write("Textures/Broken.atlas", "a 0 0 1 1\n");
    EXPECT_EQ(r.LoadAtlas("Textures/Broken"), nullptr);
}

TEST_F(ResourcesTest, SingleSprites) {
    WritePng("Textures/bg_felt_green.png", 72, 128);
    Resources r(root.string());
    auto sprite = r.LoadSprite("Textures/bg_felt_green");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Size(), (Vec2{72, 128}));
    EXPECT_EQ(r.LoadSprite("Textures/bg_felt_green.png")->Size(), (Vec2{72, 128}));
    EXPECT_EQ(r.LoadSprite("Textures/none"), std::nullopt);
}

TEST_F(ResourcesTest, PixelsMadeAgainUnderAPathLeaveEarlierSpritesValid) {
    Resources r(root.string());
    auto strip = [](int w) { return SDL_CreateRGBSurfaceWithFormat(0, w, 1, 32, SDL_PIXELFORMAT_RGBA32); };
    // The path is used twice with different widths. The first sprite keeps its own 2-pixel
    // texture, and LoadSprite then finds the 3-pixel one, although no such file exists in the
    // root.
    auto first = r.AddSprite("Generated/strip", strip(2));
    auto second = r.AddSprite("Generated/strip", strip(3));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->texture->Width(), 2) << "an image still showing the first one";
    EXPECT_EQ(r.LoadSprite("Generated/strip")->Size(), (Vec2{3, 1}));
}

TEST_F(ResourcesTest, FontsFallBackToTheSystemFaces) {
    Resources r(root.string());  // no Fonts/ folder here
    if (!fs::exists("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf")) GTEST_SKIP() << "no Noto Sans";
    EXPECT_NE(r.LoadFont("en", false, 24), nullptr);
    // Equal pointers mean that both languages get one loaded font. The bold face below is another
    // font, and size 0 gives none.
    EXPECT_EQ(r.LoadFont("en", false, 24), r.LoadFont("fr", false, 24)) << "one Latin face";
    EXPECT_NE(r.LoadFont("en", true, 24), r.LoadFont("en", false, 24));
    EXPECT_EQ(r.LoadFont("en", false, 0), nullptr);
}

TEST(TemplatesTest, InstantiateBuildsRegisteredTrees) {
    Engine engine;
    Templates& templates = engine.GetTemplates();
    // The builder creates the tree under the given parent and returns its topmost object, which
    // Instantiate passes on as a pointer so that an unknown name can give null.
    templates.Register("Prefabs/CardItem", [](Scene& scene, Object* parent) -> Object& {
        Object& root = scene.CreateObject("CardItem", parent);
        scene.CreateObject("Pivot", &root);
        return root;
    });
    Object& table = engine.GetScene().CreateObject("table");
    Object* card = templates.Instantiate("Prefabs/CardItem", &table);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Parent(), &table);
    EXPECT_NE(card->Find("Pivot"), nullptr);
    EXPECT_TRUE(templates.Has("Prefabs/CardItem"));
    // The failure below is intended, so its message is kept out of the test output. The switch is
    // global and has to be turned back on for the tests that follow.
    Log::SetEnabled(false);
    EXPECT_EQ(templates.Instantiate("Prefabs/Unknown"), nullptr);
    Log::SetEnabled(true);
}

}  // namespace

namespace {

// Binary mode keeps the PNG bytes unchanged on every platform. A file that cannot be opened gives
// an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(ResourcesTest, PictureFilesFromOutsideTheRootAreCheckedBeforeTheyAreDecoded) {
    WritePng("Textures/pic.png", 30, 20);
    const fs::path outside = root / "outside.png";
    fs::copy_file(root / "Textures/pic.png", outside);
    const std::string png = ReadAll(outside);
    // At most 1 MiB of file and 64 pixels a side.
    const PictureLimits limits{1u << 20, 64};

    // With Text as the root, outside.png lies beyond it and is reachable only through
    // LoadPictureFile.
    Resources r((root / "Text").string());
    std::string error;
    const auto sprite = r.LoadPictureFile(outside, limits, &error);
    ASSERT_TRUE(sprite.has_value()) << error;
    EXPECT_EQ(sprite->Size(), Vec2(30, 20));
    // Loading the same file again gives the same texture, not a second one.
    EXPECT_EQ(r.LoadPictureFile(outside, limits)->texture, sprite->texture);

    struct Case {
        std::string name;
        std::string bytes;
        PictureLimits limits;
        std::string problem;
    };
    std::string wide = png;
    // A PNG stores its width big-endian in bytes 16 to 19, after the signature and the header
    // chunk's length and type, so the last of them turns 30 into 65. The chunk's checksum no
    // longer matches either; the expected message shows that the size is judged before decoding.
    wide[19] = static_cast<char>(65);  // width 65, past the limit of 64
    // Each entry gets past the checks before its own. "large" sets the limit one byte below the
    // file's size, and "broken" keeps the whole 33-byte header, so its size is accepted and only
    // decoding can fail.
    const std::vector<Case> cases = {
        {"text", "<html><body>not found</body></html>", limits, "not a PNG"},
        {"short", png.substr(0, 10), limits, "too short"},
        {"wide", wide, limits, "outside the limits"},
        {"large", png, {png.size() - 1, 64}, "too large"},
        {"broken", png.substr(0, 40), limits, "does not decode"},
    };
    for (const Case& c : cases) {
        // Every case has its own file name, so no result can come from a file loaded before.
        const fs::path file = root / (c.name + ".png");
        std::ofstream(file, std::ios::binary) << c.bytes;
        error.clear();
        EXPECT_FALSE(r.LoadPictureFile(file, c.limits, &error)) << c.name;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_FALSE(CheckPictureFile(root / "missing.png", limits));
}
