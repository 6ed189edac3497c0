// SPDX-License-Identifier: MIT
#pragma once

// Shared fixtures of the SDK tests: captured log lines, a headless engine on a scratch
// folder with its own resources, a scoped environment variable, a local HTTP server and a
// frame pump bounded in real time.

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace QXTest {

using testsupport::LogCapture;

// The SDK tests' scratch folder: a fresh temp folder of their own.
struct ScratchDir : testsupport::TempDir {
    ScratchDir() : TempDir("qx-core-test") {}
};

// A headless engine with virtual time, its data in `dir`/data and resources in `dir`/res.
inline std::unique_ptr<engine::Engine> MakeEngine(const ScratchDir& dir) {
    engine::EngineConfig config;
    config.backend = engine::BackendType::Headless;
    config.dataDir = dir / "data";
    config.resourcesDir = dir / "res";
    config.virtualTime = true;
    std::filesystem::create_directories(dir.Path() / "res");
    return std::make_unique<engine::Engine>(config);
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

// An HTTP server on 127.0.0.1 and a free port, stopped with the object.
class LocalServer {
public:
    LocalServer() {
        server.set_read_timeout(std::chrono::seconds(2));
        server.set_write_timeout(std::chrono::seconds(2));
        // One request a connection: an idle kept-alive connection would hold one of the server's
        // few threads for seconds while other requests wait behind it.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() is ignored until the accept loop runs; a server stopped before that would
        // keep the destructor's join waiting for ever. Wait for it (bounded).
        for (int i = 0; i < 5000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        server.stop();
        thread.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Serves `body` with `status` at `path`, counting the requests. Paths are kept in a table of
    // our own behind one handler: the server's handler list must not change while requests run.
    void Serve(const std::string& path, int status, std::string body) {
        std::lock_guard lock(routesMutex);
        routes[path] = {status, std::move(body)};
        if (routed) return;
        routed = true;
        server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::pair<int, std::string> route{404, ""};
            {
                std::lock_guard lock(routesMutex);
                const auto it = routes.find(req.path);
                if (it == routes.end()) {
                    res.status = 404;  // as for a path never served: not counted
                    return;
                }
                route = it->second;
            }
            ++requests;
            res.status = route.first;
            res.set_content(route.second, "application/json");
        });
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    int port = 0;
    std::atomic<int> requests{0};

private:
    std::thread thread;
    std::mutex routesMutex;
    std::map<std::string, std::pair<int, std::string>> routes;
    bool routed = false;
};

// Steps frames (with short real pauses so HTTP completions can arrive) until `done` holds;
// false when `limit` of real time passed first.
inline bool PumpUntil(engine::Engine& engine, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace QXTest
