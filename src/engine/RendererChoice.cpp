// SPDX-License-Identifier: MIT
// Sections: the decision, the facts (kept here: the X11 headers define names like None).
#include "engine/RendererChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace engine {

// Decides whether a window draws in software or accelerated, and says why. GatherGraphicsFacts
// collects the video driver, Mesa settings, device nodes and, on X11, the server's extensions.
// ChooseRenderer works from those facts alone, and its first matching test wins: an explicit
// request, then a Mesa override, then the video driver.
std::optional<RendererKind> ParseRendererKind(std::string_view text) {
    if (text == "software") return RendererKind::Software;
    if (text == "accelerated") return RendererKind::Accelerated;
    if (text == "auto") return RendererKind::Auto;
    return std::nullopt;
}

RendererDecision ChooseRenderer(RendererKind asked, const GraphicsFacts& facts) {
    if (asked == RendererKind::Software) return {true, "asked for"};
    if (asked == RendererKind::Accelerated) return {false, "asked for"};
    // Tested before the driver, so an override gives software even where a graphics device could
    // be opened.
    if (!facts.softwareOverride.empty())
        return {true, facts.softwareOverride + " makes OpenGL a software rasteriser"};
    const std::string& driver = facts.videoDriver;
    if (driver == "offscreen" || driver == "dummy")
        return {true, "the " + driver + " video driver has no graphics device"};
    const char* NO_DEVICE =
        "no graphics device to open (/dev/dri/renderD*), so OpenGL would be a software rasteriser";
    if (driver == "x11") {
        // X11 needs both facts: a server offering DRI3 still gets software when this process can
        // open no device node.
        if (!facts.displayRendersDirect)
            return {true,
                    "the X server offers no direct rendering (no DRI3, DRI2 or NV-GLX), so OpenGL "
                    "would be a software rasteriser"};
        if (!facts.gpuDevice) return {true, NO_DEVICE};
        return {false, "the X server and a graphics device render directly"};
    }
    if (driver == "wayland" || driver == "kmsdrm") {
        if (!facts.gpuDevice) return {true, NO_DEVICE};
        return {false, "a graphics device is there"};
    }
    // Other platforms (phones, Windows, macOS) always have a graphics driver.
    return {false, "the " + driver + " video driver has a graphics driver"};
}

// --- the facts ------------------------------------------------------------------------------

namespace {

// The Mesa settings of the environment that ask for software GL ("" when none does).
std::string MesaSoftwareOverride() {
    // Mesa reads any value but these as true.
    if (const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE"); v && *v) {
        // Lower-cased only for the comparison, so "False" and "NO" count as off while "1" counts
        // as on. The reason quotes the original spelling, cut to 32 characters.
        std::string value(v);
        for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (value != "0" && value != "n" && value != "no" && value != "f" && value != "false")
            return "LIBGL_ALWAYS_SOFTWARE=" + std::string(v).substr(0, 32);
    }
    if (const char* v = std::getenv("GALLIUM_DRIVER")) {
        const std::string_view name(v);
        if (name == "llvmpipe" || name == "softpipe" || name == "swr")
            return "GALLIUM_DRIVER=" + std::string(name);
    }
    return {};
}

bool CanOpen(const std::filesystem::path& device) {
    // Asks for read and write access, so a node that exists but is closed to this user counts as
    // no device.
    return ::access(device.c_str(), R_OK | W_OK) == 0;
}

bool HasGpuDevice() {
    std::error_code ec;
    // With the error code, a missing /dev/dri gives an empty range instead of an exception, and
    // the NVIDIA node is still tried.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD") && CanOpen(entry.path())) return true;
    return CanOpen("/dev/nvidia0");
}

// Asks the window's X server for the extensions a GPU-backed server offers. Xlib is already
// loaded by SDL's X11 driver; it is looked up rather than linked.
bool X11RendersDirect(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads the version to learn which struct layout the caller was built with, so it must be
    // set before SDL_GetWindowWMInfo.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return false;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
    bool direct = false;
    for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        // One extension is enough; once found, the remaining names are not queried. If the
        // function lookup failed, the answer stays false.
        if (!direct && query && query(info.info.x11.display, name, &opcode, &event, &error)) direct = true;
    }
    // Pairs with SDL_LoadObject; query must not be called after this.
    SDL_UnloadObject(xlib);
    return direct;
#else
    (void)window;
    return false;
#endif
}

}  // namespace

GraphicsFacts GatherGraphicsFacts(SDL_Window* window) {
    GraphicsFacts facts;
    // The driver name is null while SDL video is not initialised. The string then stays empty, and
    // ChooseRenderer, unless a request or override decides, ends at its accelerated fallback.
    if (const char* driver = SDL_GetCurrentVideoDriver()) facts.videoDriver = driver;
    facts.softwareOverride = MesaSoftwareOverride();
    facts.gpuDevice = HasGpuDevice();
    // Needs videoDriver filled in first. On other drivers the fact stays false, which does no harm
    // as ChooseRenderer reads it only for x11.
    if (facts.videoDriver == "x11") facts.displayRendersDirect = X11RendersDirect(window);
    return facts;
}

}  // namespace engine
