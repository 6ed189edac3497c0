// SPDX-License-Identifier: MIT
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Renders small scenes and compares single pixels, or whole frames, with what the layout
// arithmetic says should be there. Tests build objects through the fixture, take a shot and sample
// it; the sampler reads the last shot, so one has to be taken first and again after each change.
// Some tests drive the renderer directly instead, to watch its cached copies, its redraw of
// changed parts and its answer to whether a frame differs. The line-breaking test needs neither
// engine nor picture.
constexpr Color RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255};

// Draws a 100 x 200 headless frame (one unit per pixel, origin at the centre, y up) and reads
// its pixels back from the PNG.
class RenderTest : public ::testing::Test {
protected:
    // Declared before the scene reference, which is initialised from it. Each test gets a new
    // fixture, hence a new engine and an empty scene.
    Engine engine{EngineConfig::Headless(100, 200)};
    Scene& scene = engine.GetScene();
    // The last frame taken, owned by the fixture: null before the first Shoot, freed when the next
    // one replaces it and in TearDown.
    SDL_Surface* shot = nullptr;
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    fs::path file = fs::temp_directory_path() / ("engine-render-" + std::to_string(::getpid()) + ".png");

    void TearDown() override {
        if (shot) SDL_FreeSurface(shot);
        // Removing a file that was never written is no error, so tests that take no shot pass
        // through here too.
        fs::remove(file);
    }
    // The position is the offset of the rect's centre from the parent's centre, y up. Size {30,
    // 50} at {-20, 0} in the 100 x 200 frame therefore covers x 15 to 45 and y 75 to 125 on
    // screen.
    Object& Rect(Vec2 size, Color color, Object* parent = nullptr, Vec2 position = {}) {
        Object& o = scene.CreateObject("rect", parent);
        o.Transform().sizeDelta = size;
        o.Transform().anchoredPosition = position;
        o.AddComponent<Image>().color = color;
        return o;
    }
    void Shoot() {
        ASSERT_TRUE(engine.Screenshot(file.string()));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr);
        if (shot) SDL_FreeSurface(shot);
        // IMG_Load picks the pixel layout from the file. Converting to RGBA32 fixes the bytes as
        // red, green, blue, alpha, which At relies on.
        shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot, nullptr);
        ASSERT_EQ(shot->w, 100);
        ASSERT_EQ(shot->h, 200);
    }
    // Takes screen pixels counted from the top left, x 0 to 99 and y 0 to 199, after a successful
    // Shoot. Rows are stepped by the pitch, since a surface row may be longer than its pixels.
    Color At(int x, int y) const {
        auto* p = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(RenderTest, ChildrenDrawOverParentsInOrder) {
    Object& bg = Rect({100, 200}, GREEN);
    Rect({20, 20}, RED, &bg);
    Object& blue = Rect({20, 20}, BLUE, &bg, {0, 40});  // 40 up: screen y 60
    Shoot();
    EXPECT_EQ(At(2, 2), GREEN);
    EXPECT_EQ(At(50, 100), RED);
    EXPECT_EQ(At(50, 60), BLUE);
    // Both boxes now cover the same pixels, so only the order of the siblings decides which one
    // shows.
    blue.Transform().anchoredPosition = {};
    Shoot();
    EXPECT_EQ(At(50, 100), BLUE) << "the last child is on top";
    blue.SetAsFirstSibling();
    Shoot();
    EXPECT_EQ(At(50, 100), RED);
    // Switching the parent off hides its children as well, which leaves the background colour.
    bg.SetActive(false);
    Shoot();
    EXPECT_EQ(At(50, 100), BLACK);
}

TEST_F(RenderTest, RotationScaleClipAndAlpha) {
    Object& bar = Rect({60, 10}, RED);
    // The bar turns about its centre: 60 x 10 becomes 10 wide and 60 high, x 45 to 55 and y 70 to
    // 130. Point (75, 100) lay inside it before the turn.
    bar.Transform().localRotation = 90;
    Shoot();
    EXPECT_EQ(At(50, 125), RED);
    EXPECT_EQ(At(75, 100), BLACK);

    bar.Transform().localRotation = 0;
    bar.Transform().localScale = {0.5f, 3};  // 30 x 30
    Shoot();
    // The scaled bar spans x 35 to 65 and y 85 to 115, so (62, 88) is near its corner and (70,
    // 100) is outside, though the unscaled bar would reach it.
    EXPECT_EQ(At(50 + 12, 100 - 12), RED);
    EXPECT_EQ(At(50 + 20, 100), BLACK);

    scene.Destroy(bar);
    engine.Frame();
    Object& window = scene.CreateObject("window");
    window.Transform().sizeDelta = {20, 20};
    // The window has no image of its own and only cuts: of the 80 x 80 child, x 40 to 60 and y 90
    // to 110 remain.
    window.clipChildren = true;
    Object& big = Rect({80, 80}, BLUE, &window);
    Shoot();
    EXPECT_EQ(At(55, 100), BLUE);
    EXPECT_EQ(At(80, 100), BLACK) << "clipped to the parent";

    window.alpha = 0.5f;
    Shoot();
    // The parent's alpha carries over to the child: 255 * 0.5 over black is 127.5, and the
    // tolerance allows for rounding.
    EXPECT_NEAR(At(55, 100).b, 128, 2);
    window.alpha = 1;
    big.GetComponent<Image>()->color = {0, 0, 255, 0};
    Shoot();
    EXPECT_EQ(At(55, 100), BLACK);
}

TEST_F(RenderTest, FillGradientAndSprites) {
    Object& bar = Rect({40, 40}, WHITE);
    Image& image = *bar.GetComponent<Image>();
    image.fillMethod = FillMethod::Horizontal;
    // The rect covers x 30 to 70 and fills from the left, so half of it ends at x 50.
    image.fillAmount = 0.5f;
    Shoot();
    EXPECT_EQ(At(35, 100), WHITE);
    EXPECT_EQ(At(65, 100), BLACK);
    image.fillMethod = FillMethod::Vertical;  // from the bottom
    Shoot();
    EXPECT_EQ(At(50, 115), WHITE);
    EXPECT_EQ(At(50, 85), BLACK);

    image.fillMethod = FillMethod::None;
    // The image colour is now the top of a gradient and this the bottom. Over rows 80 to 120, row
    // 82 is still about 94% white and row 118 about 4%; the loose limits leave room for how the
    // steps are computed.
    image.bottomColor = Color{0, 0, 0, 255};
    Shoot();
    EXPECT_GT(At(50, 82).r, 200);
    EXPECT_LT(At(50, 118).r, 40);

    // A 2 x 1 sprite, left half red and right half blue, stretched over the 40 x 40 rect.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    const std::uint8_t pixels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::copy(pixels, pixels + 8, px);
    image.bottomColor.reset();
    image.sprite = engine.GetResources().AddSprite("Test/two", s);
    ASSERT_TRUE(image.sprite);
    // Picks nearest-pixel sampling, so red and blue meet at a hard edge instead of blending. SDL
    // reads the hint when a texture is created, so it is set before the sprite is first drawn.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    Shoot();
    EXPECT_EQ(At(33, 100), RED);
    EXPECT_EQ(At(67, 100), BLUE);
    // Keeping the 2:1 proportions inside the 40 x 40 rect leaves bands above and below.
    image.preserveAspect = true;
    // The sprite now takes 40 x 20, rows 90 to 110: row 100 still shows it and row 85 falls in the
    // upper band.
    Shoot();
    EXPECT_EQ(At(33, 100), RED);
    EXPECT_EQ(At(33, 85), BLACK);
    // Writes the sprite's pixel size into the transform at once, so no new shot is needed to check
    // it.
    image.SetNativeSize();
    EXPECT_EQ(bar.Transform().sizeDelta, (Vec2{2, 1}));
}

TEST_F(RenderTest, ScaledPicturesAndGradientsLookTheSameFromTheirCopiesAndTheCopiesStayFew) {
    // A 4 x 4 picture of four colours scaled to 30 x 50, and a gradient beside it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // i % 4 is the column and i / 4 the row, which makes four 2 x 2 blocks: red over green on the
    // left, blue over white on the right. For i = 6, column 2 and row 1, the colour is blue.
    for (int i = 0; i < 16; ++i) {
        const Color c = i % 4 < 2 ? (i < 8 ? RED : GREEN) : (i < 8 ? BLUE : WHITE);
        std::uint8_t* p = static_cast<std::uint8_t*>(s->pixels) + (i / 4) * s->pitch + (i % 4) * 4;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    Object& picture = Rect({30, 50}, WHITE, nullptr, {-20, 0});
    picture.GetComponent<Image>()->sprite = engine.GetResources().AddSprite("Test/four", s);
    Object& gradient = Rect({30, 50}, WHITE, nullptr, {20, 0});
    gradient.GetComponent<Image>()->bottomColor = Color{0, 0, 80, 255};
    Renderer& renderer = *engine.GetRenderer();
    // Takes a new shot and returns it row by row, so two frames compare with one ==. The shot
    // stays in place for At afterwards.
    auto pixels = [&] {
        Shoot();
        std::vector<Color> all;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 100; ++x) all.push_back(At(x, y));
        return all;
    };
    const std::vector<Color> first = pixels();
    EXPECT_EQ(pixels(), first) << "the next frame, from the copies kept";
    // The picture covers x 15 to 45 and y 75 to 125, so its blocks meet at (30, 100): (25, 80) is
    // in the red one and (42, 120) in the white one.
    EXPECT_EQ(At(25, 80), RED);
    EXPECT_EQ(At(42, 120), WHITE);
    EXPECT_GT(At(70, 77).r, 200);
    EXPECT_LT(At(70, 123).r, 40);
    // One copy for the scaled picture and one for the gradient; the second frame added none.
    EXPECT_EQ(renderer.PreparedCopies(), 2u);
    const Texture& four = *picture.GetComponent<Image>()->sprite->texture;
    EXPECT_FALSE(four.IsUploaded()) << "drawn only from its copy, the picture needs no texture of its size";

    // Scaled anew every frame, as in an animation: the copies of past sizes are let go.
    for (int frame = 0; frame < 400; ++frame) {
        // The width runs through 30 to 69 and starts over, so 400 frames ask for 40 different
        // sizes ten times each.
        picture.Transform().sizeDelta = {30.f + static_cast<float>(frame % 40), 50};
        renderer.RenderScene(scene);
    }
    EXPECT_LE(renderer.PreparedCopies(), 2u + 40u);
    picture.Transform().sizeDelta = {30, 50};
    // Frames that keep using one size give the renderer time to drop the copies of the other
    // widths, which brings the count back to two.
    for (int frame = 0; frame < 200; ++frame) renderer.RenderScene(scene);
    EXPECT_EQ(renderer.PreparedCopies(), 2u);
    EXPECT_EQ(pixels(), first);
    EXPECT_FALSE(four.IsUploaded());
    // At its own size it is drawn from its own texture.
    picture.Transform().sizeDelta = {4, 4};
    Shoot();
    EXPECT_TRUE(four.IsUploaded());
}

TEST_F(RenderTest, DrawingOnlyWhatChangedLeavesThePictureADrawOfTheWholeFrameWould) {
    // Boxes that move by fractions of a pixel, turn, change colour and fade, one of them clipped
    // by its parent, over a gradient, with a scaled picture: after each change the part drawn
    // again must leave exactly what drawing everything gives.
    Object& back = Rect({100, 200}, GREEN);
    back.GetComponent<Image>()->bottomColor = Color{0, 40, 0, 255};
    // Plain pointers to objects in the scene, which has to keep them in place while more are
    // created below.
    std::vector<Object*> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.push_back(&Rect({10.f + 3 * i, 14}, i % 2 ? RED : BLUE, &back, {-30.f + 13 * i, -60.f + 25 * i}));
    Object& window = Rect({40, 40}, WHITE, &back, {20, 60});
    window.clipChildren = true;
    // Reaches from the window's centre to 30 right of it, while the window ends at 20, so a third
    // is cut off.
    Object& clipped = Rect({30, 30}, RED, &window, {15, 0});
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, SDL_PIXELFORMAT_RGBA32);
    // Three 4-byte pixels fill a row without padding, so one index runs through all nine. Every
    // other pixel is half transparent: drawn again over its old self without restoring what lies
    // beneath, it would come out too strong.
    for (int i = 0; i < 9; ++i) static_cast<std::uint32_t*>(s->pixels)[i] = i % 2 ? 0xff00ffffu : 0x80ff0000u;
    Object& picture = Rect({21, 17}, WHITE, &back, {0, 0});
    picture.GetComponent<Image>()->sprite = engine.GetResources().AddSprite("Test/checks", s);

    Renderer& renderer = *engine.GetRenderer();
    SDL_Renderer* sdl = renderer.Sdl();
    auto target = [&] {
        std::vector<std::uint8_t> pixels(100 * 200 * 4);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 100 * 4);
        return pixels;
    };
    renderer.RenderScene(scene);
    // 5 boxes and 6 kinds of change share no factor, so in 60 steps each pairing of the two comes
    // up twice.
    for (int step = 0; step < 60; ++step) {
        Object& box = *boxes[static_cast<std::size_t>(step % 5)];
        switch (step % 6) {
            case 0: box.Transform().anchoredPosition += Vec2{2.3f, -1.7f}; break;
            case 1: box.Transform().localRotation += 17; break;
            // This case meets steps 2, 8, 14 and so on, where step % 4 alternates between 2 and 0:
            // green, then white, then green.
            case 2: box.GetComponent<Image>()->color = step % 4 ? GREEN : WHITE; break;
            case 3: box.alpha = 0.3f + 0.1f * static_cast<float>(step % 5); break;
            case 4: clipped.Transform().anchoredPosition += Vec2{-1.5f, 0.6f}; break;
            case 5: picture.Transform().sizeDelta += Vec2{1.4f, 0.9f}; break;
        }
        // The recording finds what changed and DrawRecorded paints that part over the pixels
        // already there. They are read back before RenderScene replaces the whole frame, which
        // also gives the next step a complete frame to start from.
        renderer.RecordScene(scene);
        renderer.DrawRecorded();
        const std::vector<std::uint8_t> part = target();
        renderer.RenderScene(scene);
        ASSERT_EQ(part, target()) << "step " << step;
    }
}

TEST_F(RenderTest, TextLeavesInkWhereItIsAligned) {
    if (!engine.GetResources().LoadFont("en", false, 20)) GTEST_SKIP() << "no font";
    Object& label = scene.CreateObject("label");
    label.Transform().sizeDelta = {100, 200};
    Text& text = label.AddComponent<Text>("Hi");
    text.fontSize = 20;
    text.alignment = TextAlign::UpperLeft;
    // Counts the bright pixels in the box, with x1 and y1 excluded; each comparison adds 0 or 1.
    // Faint edge pixels of the smoothed letters stay out of the count.
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += At(x, y).r > 128;
        return count;
    };
    Shoot();
    EXPECT_GT(inkIn(0, 0, 40, 30), 10);
    EXPECT_EQ(inkIn(0, 100, 100, 200), 0);
    text.alignment = TextAlign::LowerRight;
    Shoot();
    EXPECT_EQ(inkIn(0, 0, 40, 30), 0);
    EXPECT_GT(inkIn(60, 170, 100, 200), 10);
    // Measures the text and not its rect: the label is 100 wide, yet the result has to stay under
    // 60.
    Vec2 size = text.PreferredSize();
    EXPECT_GT(size.x, 10);
    EXPECT_LT(size.x, 60);
}

TEST(TextBreakTest, ALongPathBreaksBetweenItsPartsWhereALineIsFull) {
    const auto tenPerChar = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
    struct Case {
        const char* text;
        const char* broken;
    };
    // Only the long word is measured, not the words before it: "/home/player/.local/" has exactly
    // 20 characters and stays on the line after "saved to ". Breaks come after a slash, a
    // backslash or an underscore.
    const Case cases[] = {
        {"saved to /home/player/.local/share/game/exports/progress-2026.json",
         "saved to /home/player/.local/\nshare/game/exports/\nprogress-2026.json"},
        {"short words stay as they are", "short words stay as they are"},
        {"C:\\a_very_long_folder_name_beyond\\x", "C:\\a_very_long_\nfolder_name_beyond\\x"},
        // A part too wide on its own is left whole, for the wrapping to cut.
        {"/tmp/averyveryverylongfoldername/x", "/tmp/\naveryveryverylongfoldername/\nx"},
        {"two\nlines/of/text", "two\nlines/of/text"},
    };
    for (const Case& c : cases) EXPECT_EQ(BreakLongWords(c.text, 200, tenPerChar), c.broken) << c.text;
}

TEST_F(RenderTest, ARecordingTellsWhetherTheFrameLooksDifferent) {
    Renderer& renderer = *engine.GetRenderer();
    Object& bg = Rect({100, 200}, GREEN);
    Object& box = Rect({20, 20}, RED, &bg);
    Object& label = scene.CreateObject("label", &bg);
    label.Transform().sizeDelta = {100, 40};
    Text& text = label.AddComponent<Text>("12");
    EXPECT_TRUE(renderer.RecordScene(scene)) << "the first frame";
    engine.StepFrames(3);
    EXPECT_FALSE(renderer.RecordScene(scene)) << "frames that change nothing";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Applied one after another and never undone, so the order matters: "shown again" differs from
    // the frame before it only because "hidden" ran first.
    std::vector<Change> changes = {
        {"moved", [&] { box.Transform().anchoredPosition.x = 5; }},
        {"recoloured", [&] { box.GetComponent<Image>()->color = BLUE; }},
        {"faded", [&] { box.alpha = 0.5f; }},
        {"hidden", [&] { box.SetActive(false); }},
        {"shown again", [&] { box.SetActive(true); }},
    };
    // Most likely drawn from a new texture in the old one's place: same size, new pixels.
    if (engine.GetResources().LoadFont("en", false, 28))
        changes.push_back({"a new text of the same size", [&] { text.text = "13"; }});
    for (const Change& change : changes) {
        change.apply();
        // Each recording is also what the next one is compared with, so the same scene recorded
        // twice gives true and then false.
        EXPECT_TRUE(renderer.RecordScene(scene)) << change.what;
        EXPECT_FALSE(renderer.RecordScene(scene)) << change.what << ", recorded again";
    }
}

TEST_F(RenderTest, ParticlesFlyAndFade) {
    Object& o = scene.CreateObject("burst");
    ParticleBurst& burst = o.AddComponent<ParticleBurst>();
    burst.count = 30;
    burst.color = RED;
    // Without gravity the particles only fly apart from the centre, which keeps them in the frame.
    burst.gravity = 0;
    burst.Play();
    EXPECT_EQ(burst.Alive(), 30u);
    engine.RunFor(0.1);
    Shoot();
    int red = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x) red += At(x, y).r > 100;
    // More red pixels than particles, so they are drawn larger than single dots or still bright
    // enough to count while fading.
    EXPECT_GT(red, 30);
    engine.RunFor(1);
    EXPECT_FALSE(burst.IsPlaying());
}

}  // namespace
