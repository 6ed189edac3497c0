// SPDX-License-Identifier: MIT
// Starts a windowed program on the current X display and measures it from outside: the time
// from process start to its first mapped top-level window and to the first paint in it (a
// sample point no longer black, on a server started with a black root), its processor time
// over a stretch of rest, its threads and its peak resident memory. One result line on stdout:
//   <label> first_window_ms=<ms> first_paint_ms=<ms> rest_cpu_percent=<%> threads=<n> peak_rss_mb=<MB>
// Usage: window_probe [--label NAME] [--rest-from S] [--rest-to S] -- program [args...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// User plus system time of every thread of the process, in seconds; negative when it is gone.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are space separated.
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
        if (i == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A "Name:  value" line of /proc/<pid>/status; -1 when missing.
long StatusValue(pid_t pid, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name + ":", 0) == 0) return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    return -1;
}

void SleepUntil(Clock::time_point start, double seconds) {
    double left = seconds - Since(start);
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

// Any pixel of the window's inner sample points not black; false while it cannot be read.
bool Painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            XImage* image = XGetImage(display, window, attributes.width * i / 4, attributes.height * j / 4, 1,
                                      1, AllPlanes, ZPixmap);
            if (!image) continue;
            const unsigned long pixel = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            if ((pixel & 0xffffff) != 0) return true;
        }
    return false;
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;  // a window that went away between two requests
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    std::string label = "program";
    double restFrom = 5, restTo = 35;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        std::string flag = argv[first];
        if (first + 1 >= argc) break;
        if (flag == "--label")
            label = argv[++first];
        else if (flag == "--rest-from")
            restFrom = std::atof(argv[++first]);
        else if (flag == "--rest-to")
            restTo = std::atof(argv[++first]);
    }
    if (first + 1 >= argc || restTo <= restFrom) {
        std::fprintf(
            stderr,
            "usage: window_probe [--label NAME] [--rest-from S] [--rest-to S] -- program [args...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    // Without a window manager a top-level window maps as a child of the root.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first + 1], argv + first + 1);
        std::_Exit(127);
    }
    if (pid < 0) return 2;

    double mapped = -1, painted = -1;
    Window window = 0;
    while (painted < 0 && Since(start) < 30) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "window_probe: %s ended before showing a window\n", label.c_str());
            return 1;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (XPending(display) == 0) poll(&fd, 1, mapped < 0 ? 5 : 1);
        // The latest mapped window is the one to watch: a program may replace its first one (SDL
        // does for OpenGL).
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                if (mapped < 0) mapped = Since(start);
                window = event.xmap.window;
            }
        }
        if (mapped >= 0 && Painted(display, window)) painted = Since(start);
    }
    if (painted < 0) {
        Stop(pid);
        std::fprintf(stderr, "window_probe: %s showed no painted window in 30 s\n", label.c_str());
        return 1;
    }

    SleepUntil(start, restFrom);
    const double cpuFrom = CpuSeconds(pid);
    SleepUntil(start, restTo);
    const double cpuTo = CpuSeconds(pid);
    const long threads = StatusValue(pid, "Threads");
    const long peakKb = StatusValue(pid, "VmHWM");
    Stop(pid);
    XCloseDisplay(display);
    if (cpuFrom < 0 || cpuTo < 0 || peakKb < 0) {
        std::fprintf(stderr, "window_probe: %s ended during the rest\n", label.c_str());
        return 1;
    }
    std::printf(
        "%s first_window_ms=%.0f first_paint_ms=%.0f rest_cpu_percent=%.2f threads=%ld peak_rss_mb=%.1f\n",
        label.c_str(), mapped * 1000, painted * 1000, (cpuTo - cpuFrom) / (restTo - restFrom) * 100, threads,
        static_cast<double>(peakKb) / 1024.0);
    return 0;
}
