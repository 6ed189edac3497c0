// SPDX-License-Identifier: MIT
#include "app/TableScene.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace brimlow {
namespace {

using namespace engine;

constexpr Color FELT_TOP{46, 128, 72, 255};
constexpr Color FELT_BOTTOM{22, 84, 46, 255};

// A soft dark rim drawn over the felt, made once at a low resolution and stretched.
std::optional<Sprite> MakeVignette(Resources& resources) {
    // The pixels follow only from this size, and the sprite is stretched over the whole canvas, so
    // a small picture is enough for a soft gradient.
    const int w = 180, h = 320;
    Pixels s(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.f);
            // Clear up to 0.45 of the way from centre to corner, then rising to 1 at the corner.
            // Squaring keeps the start of the rim faint: the middle of a side has d near 0.71, a
            // near 0.47 and alpha 26, a corner about 118.
            float a = std::clamp((d - 0.45f) / 0.55f, 0.f, 1.f);
            std::uint8_t* p = s.At(x, y);
            p[0] = p[1] = p[2] = 0;
            p[3] = static_cast<std::uint8_t>(a * a * 120);
        }
    }
    return resources.AddSprite("Generated/vignette", s);
}

}  // namespace

void ShowFelt(Engine& engine) { engine.ShowBlank(FELT_TOP); }

Object& BuildTableScene(Engine& engine) {
    Scene& scene = engine.GetScene();
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();

    Object& felt = scene.CreateObject("Felt", &canvas);
    felt.Transform().Stretch();
    Image& feltImage = felt.AddComponent<Image>();
    feltImage.color = FELT_TOP;
    feltImage.bottomColor = FELT_BOTTOM;

    Object& rim = scene.CreateObject("Vignette", &canvas);
    rim.Transform().Stretch();
    Image& rimImage = rim.AddComponent<Image>();
    rimImage.sprite = MakeVignette(engine.GetResources());
    // The rim lies over the whole canvas, so it must stay out of the hit test.
    rimImage.raycastTarget = false;
    // Without its sprite the rim is switched off and the plain felt remains.
    if (!rimImage.sprite) rim.SetActive(false);
    return canvas;
}

}  // namespace brimlow
