// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/RendererChoice.h"

namespace {

using engine::ChooseRenderer;
using engine::GraphicsFacts;
using engine::RendererKind;

// Describes one machine per row to ChooseRenderer as plain facts and checks whether it picks
// software drawing and gives a reason, so no display or graphics driver takes part.
TEST(RendererChoiceTest, SoftwareWhereOpenGLWouldRasteriseInSoftware) {
    struct Case {
        const char* what;
        RendererKind asked;
        GraphicsFacts facts;
        bool software;
    };
    const GraphicsFacts gpuX11{"x11", true, true, ""};
    // On X11 both flags have to be true for acceleration. Wayland goes by the second alone, and
    // Android is accelerated with neither. A setting that forces software drawing wins on X11
    // under Auto, but an explicit request overrides all the facts, as the last two rows show.
    const Case cases[] = {
        {"an X server with a GPU", RendererKind::Auto, gpuX11, false},
        {"Xvfb or a remote X server: no DRI", RendererKind::Auto, {"x11", false, true, ""}, true},
        {"direct rendering but no device to open", RendererKind::Auto, {"x11", true, false, ""}, true},
        {"Mesa told to draw in software",
         RendererKind::Auto,
         {"x11", true, true, "LIBGL_ALWAYS_SOFTWARE=1"},
         true},
        {"Wayland with a GPU", RendererKind::Auto, {"wayland", false, true, ""}, false},
        {"Wayland without one", RendererKind::Auto, {"wayland", false, false, ""}, true},
        {"the off-screen driver", RendererKind::Auto, {"offscreen", false, true, ""}, true},
        {"a phone", RendererKind::Auto, {"Android", false, false, ""}, false},
        {"software asked for on a GPU", RendererKind::Software, gpuX11, true},
        {"accelerated asked for on Xvfb",
         RendererKind::Accelerated,
         {"x11", false, false, "GALLIUM_DRIVER=llvmpipe"},
         false},
    };
    for (const Case& c : cases) {
        const auto decision = ChooseRenderer(c.asked, c.facts);
        EXPECT_EQ(decision.software, c.software) << c.what;
        EXPECT_FALSE(decision.reason.empty()) << c.what;
    }
}

}  // namespace
