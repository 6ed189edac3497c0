// SPDX-License-Identifier: MIT
// A rounded face drawn in slices: wherever it lies between pixels, no line of what is behind
// shows through between its slices.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "UiFixture.h"
#include "engine/Image.h"
#include "ui/framework/SlicedImage.h"
#include "ui/framework/UIBuild.h"

namespace Velquor {
namespace {

class SlicedImageTest : public test::UiTest {};

TEST_F(SlicedImageTest, SlicesBetweenPixelsTileWithoutGaps) {
    engine::Object& back = engine->GetScene().CreateObject("Back", canvas);
    back.Transform().Stretch();
    back.AddComponent<engine::Image>().color = {0, 255, 0, 255};
    struct Case {
        float y, h, corner;
    };
    // Corners of half the height (a pill) and less, on and between pixels.
    const Case cases[] = {{45.5f, 53, 30}, {120.25f, 52.47f, 20}, {200.7f, 40.6f, 12}, {300, 60, 24}};
    std::vector<engine::Object*> faces;
    for (const Case& c : cases) {
        engine::Object& o = engine->GetScene().CreateObject("Face", canvas);
        engine::RectTransform& t = o.Transform();
        t.SetAnchors({0, 1}, {0, 1});
        t.pivot = {0, 1};
        t.sizeDelta = {300.4f, c.h};
        t.anchoredPosition = {100.3f, -c.y};
        UIBuild::Face(o, {{200, 0, 0, 255}, {}, {}, 0, c.corner, {}});
        faces.push_back(&o);
    }
    const std::string file =
        (std::filesystem::temp_directory_path() / ("sliced-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(engine->Screenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    std::filesystem::remove(file);
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto green = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
        return p[1] > 128;
    };
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const engine::Rect r = engine::Canvas::ScreenRect(*faces[i]);
        // Down the middle column and across the middle row, well inside the rounded corners.
        for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.h) - 2; ++y)
            EXPECT_FALSE(green(static_cast<int>(r.x + r.w / 2), y)) << "face " << i << " row " << y;
        for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.w) - 2; ++x)
            EXPECT_FALSE(green(x, static_cast<int>(r.y + r.h / 2))) << "face " << i << " column " << x;
    }
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace Velquor
