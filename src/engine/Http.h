// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"

namespace engine {

struct HttpOptions {
    // Whole request, connection included; a non-positive or non-finite value means the default.
    double timeoutSeconds = 15.0;
    // Extra request headers, "Name: value". One holding a line break is dropped (and logged).
    std::vector<std::string> headers;
    // A longer body aborts the request with an error.
    std::size_t maxBodyBytes = 64u << 20;
};

struct HttpResponse {
    long status = 0;   // HTTP status; 0 when no response arrived
    std::string body;  // empty for downloads
    // Refusal or transport failure; empty whenever a response arrived, whatever its status
    // (callers tell an error status from a network failure by this).
    std::string error;
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// HTTP GET on libcurl. Requests run on one worker thread (a few at once); each completion
// is posted to the MainThreadQueue, so `done` runs on the main thread when the frame loop
// drains it, never inside Get. Only http and https are used, redirects included.
// Destroying the client aborts what is running, and completions not yet run are dropped.
class HttpClient {
public:
    using Done = std::function<void(HttpResponse)>;

    explicit HttpClient(MainThreadQueue& queue, int maxParallel = 4);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Get(std::string_view url, HttpOptions options, Done done);
    void Get(std::string_view url, Done done) { Get(url, HttpOptions{}, std::move(done)); }

    // Streams the body into a temporary file beside `filePath` and renames it into place only
    // after a complete 2xx response, so `filePath` is never left half written. Parent folders
    // are created. On failure `filePath` keeps its previous content.
    void Download(std::string_view url, const std::filesystem::path& filePath, Done done,
                  HttpOptions options = {});

    // Requests accepted whose completion has not run yet (on the main thread).
    std::size_t InFlight() const { return inFlight.load(); }

private:
    struct Request;

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* request);
    void Submit(std::unique_ptr<Request> request);
    bool Start(Request& request);
    void WorkerLoop();
    void Complete(std::unique_ptr<Request> request, HttpResponse response);

    MainThreadQueue& queue;
    const int maxParallel;
    // Shared with completions waiting in the queue, which may outlive the client.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    std::atomic<std::size_t> inFlight{0};

    std::mutex mutex;
    std::deque<std::unique_ptr<Request>> incoming;
    bool stopping = false;
    void* multi = nullptr;  // CURLM*, owned by the worker once started
    std::thread worker;
};

}  // namespace engine
