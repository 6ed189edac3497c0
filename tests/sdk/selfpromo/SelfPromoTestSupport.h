// SPDX-License-Identifier: MIT
#pragma once

// Fixtures of the self-promotion tests: a small valid PNG, and a local asset server that
// counts the requests per path and can fail, stall or answer with too much.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "sdk/core/QXTestSupport.h"

namespace SelfPromoTest {

// A valid 1 x 1 PNG.
inline std::string Png() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x04, 0x00, 0x00, 0x00, 0xb5, 0x1c, 0x0c, 0x02, 0x00,
        0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x64, 0x60, 0x00, 0x00, 0x00, 0x06, 0x00,
        0x02, 0x30, 0x81, 0xd0, 0x2f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The same PNG claiming a size of width x height in its header.
inline std::string PngClaiming(unsigned width, unsigned height) {
    std::string png = Png();
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xFF);
        png[20 + i] = static_cast<char>((height >> (24 - 8 * i)) & 0xFF);
    }
    return png;
}

// A local server whose paths answer as told (a later Serve of a path replaces the earlier
// answer; paths never served answer 404); every request is counted by path.
class AssetServer {
public:
    AssetServer() {
        server.server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Route route;
            {
                std::lock_guard lock(mutex);
                ++counts[req.path];
                const auto it = routes.find(req.path);
                if (it != routes.end()) route = it->second;
            }
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(route.stallSeconds);
            while (!release && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.status = route.status;
            res.set_content(route.body, "application/octet-stream");
        });
    }
    ~AssetServer() { release = true; }

    void Serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex);
        routes[path] = {std::move(body), status, 0};
    }
    // Answers only after `seconds` (or when the server goes, whichever is first).
    void Stall(const std::string& path, double seconds) {
        std::lock_guard lock(mutex);
        routes[path] = {"late", 200, seconds};
    }
    int Requests(const std::string& path) const {
        std::lock_guard lock(mutex);
        const auto it = counts.find(path);
        return it == counts.end() ? 0 : it->second;
    }
    int AllRequests() const {
        std::lock_guard lock(mutex);
        int all = 0;
        for (const auto& [path, n] : counts) all += n;
        return all;
    }
    std::string Url(const std::string& path) const { return server.Url(path); }
    std::string Base() const { return server.Url(""); }

private:
    struct Route {
        std::string body = "not found";
        int status = 404;
        double stallSeconds = 0;
    };
    // Declared before the server, which goes first: its handler uses them until it stops.
    std::atomic<bool> release{false};
    mutable std::mutex mutex;
    std::map<std::string, Route> routes;
    std::map<std::string, int> counts;
    QXTest::LocalServer server;
};

}  // namespace SelfPromoTest
