// SPDX-License-Identifier: MIT
#pragma once
// Which SDL renderer a window draws with. The accelerated one only pays where a graphics driver
// stands behind it: where OpenGL would be a software rasteriser (llvmpipe, softpipe, swrast),
// SDL's own software renderer draws the same picture without loading that driver, its memory
// and its rendering threads.

#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

namespace engine {

enum class RendererKind { Auto, Software, Accelerated };

// "software", "accelerated" or "auto"; none for anything else.
std::optional<RendererKind> ParseRendererKind(std::string_view text);

// What the machine says about its graphics, gathered without loading a GL driver.
struct GraphicsFacts {
    std::string videoDriver;            // SDL's: "x11", "wayland", "kmsdrm", "offscreen" ...
    bool displayRendersDirect = false;  // X11: the server offers DRI3, DRI2 or NV-GLX
    bool gpuDevice = false;             // a GPU node to open (/dev/dri/renderD*, /dev/nvidia0)
    std::string softwareOverride;       // a Mesa setting asking for software GL ("GALLIUM_DRIVER=llvmpipe")
};

struct RendererDecision {
    bool software = false;
    std::string reason;
};

// The renderer to use: asked for by name, else from the facts.
RendererDecision ChooseRenderer(RendererKind asked, const GraphicsFacts& facts);

// The facts about the machine and the display of an open window.
GraphicsFacts GatherGraphicsFacts(SDL_Window* window);

}  // namespace engine
