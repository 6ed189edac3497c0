// SPDX-License-Identifier: MIT
// Sections: request state · submitting · request setup · worker loop · completion
#include "engine/Http.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/Log.h"
#include "engine/WebUrl.h"

#ifndef SOLITAIRE_VERSION
// Runs HTTP GETs and file downloads on one worker thread around a libcurl multi handle. Submit
// checks a request on the calling thread and puts it in `incoming` under the mutex; WorkerLoop
// takes it from there, starts it when a slot is free and lets libcurl feed the body to OnBody.
// Success, refusal and failure alike end in Complete, which settles the download's file and posts
// the callback to the main-thread queue. A Request is owned by exactly one place at a time, and
// its destructor releases whatever it still holds.
#define SOLITAIRE_VERSION "0.0.0"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr double DEFAULT_TIMEOUT_SECONDS = 15.0;
constexpr long MAX_CONNECT_MS = 10000;
constexpr int POLL_MS = 1000;

void GlobalInit() {
    static std::once_flag once;
    // curl_global_init must be done once before other libcurl use, so call_once makes later and
    // concurrent callers wait for the first.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// ---- request state ----

struct HttpClient::Request {
    std::string url;
    HttpOptions options;
    Done done;
    // Downloads only.
    fs::path target;
    // Non-empty only while a temporary file exists that the destructor has to remove; clearing it
    // hands the file over.
    fs::path tempPath;
    std::FILE* file = nullptr;

    std::string body;
    std::size_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    bool IsDownload() const { return !target.empty(); }

    ~Request() {
        // The easy handle goes before the header list, because libcurl keeps a pointer to the list
        // instead of copying it.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
        if (file) std::fclose(file);
        if (!tempPath.empty()) {
            std::error_code ec;
            fs::remove(tempPath, ec);  // never leave a partial download behind
        }
    }
};

// ---- submitting ----

HttpClient::HttpClient(MainThreadQueue& mainQueue, int parallel)
    : queue(mainQueue), maxParallel(parallel < 1 ? 1 : parallel) {}

HttpClient::~HttpClient() {
    // Cleared first, so completions already queued, or posted by the worker until it is joined,
    // return without touching the client. The queue itself must outlive the client.
    alive->store(false);
    {
        std::lock_guard lock(mutex);
        stopping = true;
        // Ends the worker's poll at once; otherwise the join below could wait up to POLL_MS.
        if (multi) curl_multi_wakeup(static_cast<CURLM*>(multi));
    }
    if (worker.joinable()) worker.join();
    // Only after the join, since the worker uses the handle until its loop ends.
    if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

void HttpClient::Get(std::string_view url, HttpOptions options, Done done) {
    auto request = std::make_unique<Request>();
    request->url = std::string(url);
    request->options = std::move(options);
    request->done = std::move(done);
    Submit(std::move(request));
}

void HttpClient::Download(std::string_view url, const fs::path& filePath, Done done, HttpOptions options) {
    auto request = std::make_unique<Request>();
    request->url = std::string(url);
    request->options = std::move(options);
    request->done = std::move(done);
    // An empty path would make IsDownload() false and turn this into a plain Get. With "." it
    // stays a download, whose final rename onto a folder fails and is reported through `done`.
    request->target = filePath.empty() ? fs::path(".") : filePath;
    Submit(std::move(request));
}

void HttpClient::Submit(std::unique_ptr<Request> request) {
    // Counted before any check, because every outcome that reaches Complete is counted down again
    // by the posted callback.
    ++inFlight;
    std::string problem;
    if (!IsWebUrl(request->url, &problem)) {
        Log::Warning("HttpClient: refused URL (" + problem + "): " + request->url.substr(0, 200));
        Complete(std::move(request), HttpResponse{0, {}, "refused URL: " + problem});
        return;
    }
    if (request->IsDownload()) {
        // The temporary file sits beside the target so the final rename cannot cross devices.
        static std::atomic<unsigned> counter{0};
        std::error_code ec;
        // An error here is not examined: if the folder is missing, the fopen below fails and
        // reports the reason.
        if (request->target.has_parent_path()) fs::create_directories(request->target.parent_path(), ec);
        // The process id separates running programs and the counter separates requests, so two
        // downloads to a.zip can write a.zip.part-812-0 and a.zip.part-812-1 side by side.
        request->tempPath = request->target.string() + ".part-" + std::to_string(::getpid()) + "-" +
                            std::to_string(counter++);
        request->file = std::fopen(request->tempPath.c_str(), "wb");
        if (!request->file) {
            const std::string why = std::generic_category().message(errno);
            // Nothing was created, so the destructor must have nothing to remove.
            request->tempPath.clear();
            Complete(std::move(request), HttpResponse{0, {}, "cannot write the download: " + why});
            return;
        }
    }
    GlobalInit();
    std::lock_guard lock(mutex);
    // The handle and the worker are created with the first accepted request. `multi` is set before
    // the thread starts, so WorkerLoop can read it without the lock.
    if (!multi) {
        multi = curl_multi_init();
        if (!multi) {
            Complete(std::move(request), HttpResponse{0, {}, "HTTP client unavailable"});
            return;
        }
        worker = std::thread([this] { WorkerLoop(); });
    }
    incoming.push_back(std::move(request));
    // Called after the push, so the woken worker finds the request. libcurl remembers a wakeup
    // that arrives between polls, so it is not lost.
    curl_multi_wakeup(static_cast<CURLM*>(multi));
}

// ---- request setup (worker thread) ----

std::size_t HttpClient::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& request = *static_cast<Request*>(user);
    const std::size_t bytes = size * count;
    request.received += bytes;
    // Checked before storing, so the chunk that crosses the limit is not kept. With a limit of 100
    // bytes, chunks of 60 and 60 stop at the second (120), while exactly 100 passes.
    if (request.received > request.options.maxBodyBytes) {
        request.tooLarge = true;
        return 0;  // aborts the transfer
    }
    if (request.file) {
        if (std::fwrite(data, 1, bytes, request.file) != bytes) {
            // Returning fewer bytes than were given makes libcurl fail the transfer; the flag lets
            // WorkerLoop name the real cause.
            request.writeFailed = true;
            return 0;
        }
    } else {
        request.body.append(data, bytes);
    }
    return bytes;
}

bool HttpClient::Start(Request& request) {
    CURL* easy = curl_easy_init();
    if (!easy) return false;
    request.easy = easy;
    double timeout = request.options.timeoutSeconds;
    if (!std::isfinite(timeout) || timeout <= 0) timeout = DEFAULT_TIMEOUT_SECONDS;
    // The cap of one day keeps the conversion to long in range. The minimum of 1 matters because
    // libcurl reads 0 as no timeout: 0.0004 s would otherwise become 0 ms.
    const long timeoutMs = std::max(1L, static_cast<long>(std::min(timeout, 86400.0) * 1000));

    for (const std::string& header : request.options.headers) {
        // A line break would split one entry into several header lines, and an entry without a
        // colon is no header. Only that entry is dropped; the request goes on.
        if (header.find_first_of("\r\n") != std::string::npos || header.find(':') == std::string::npos) {
            Log::Warning("HttpClient: dropped a malformed request header");
            continue;
        }
        request.headers = curl_slist_append(request.headers, header.c_str());
    }

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Connecting gets at most 10 s of the total: a 15 s timeout allows 10000 ms, a 2 s timeout
    // 2000 ms.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, MAX_CONNECT_MS));
    // Keeps libcurl from using signals for timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "brimlow-solitaire/" SOLITAIRE_VERSION);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnBody);
    // libcurl keeps this address, so the Request must not move while it runs. The worker's
    // containers move only the unique_ptr, not the object.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    if (request.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request.headers);
    return curl_multi_add_handle(static_cast<CURLM*>(multi), easy) == CURLM_OK;
}

// ---- worker loop ----

void HttpClient::WorkerLoop() {
    auto* m = static_cast<CURLM*>(multi);
    // Both lists belong to the worker alone and need no lock. With maxParallel 4, six requests
    // give four running and two waiting.
    std::deque<std::unique_ptr<Request>> waiting;
    std::vector<std::unique_ptr<Request>> running;
    while (true) {
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            while (!incoming.empty()) {
                waiting.push_back(std::move(incoming.front()));
                incoming.pop_front();
            }
        }
        while (!waiting.empty() && static_cast<int>(running.size()) < maxParallel) {
            std::unique_ptr<Request> request = std::move(waiting.front());
            waiting.pop_front();
            if (Start(*request)) {
                running.push_back(std::move(request));
            } else {
                Complete(std::move(request), HttpResponse{0, {}, "cannot start the request"});
            }
        }

        int active = 0;
        // Does the transfers without blocking; OnBody is called from inside this, on the worker
        // thread.
        curl_multi_perform(m, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            // Copied out now, because the message is no longer valid once its handle is removed.
            const CURLcode result = msg->data.result;
            curl_multi_remove_handle(m, easy);
            auto it = std::find_if(running.begin(), running.end(),
                                   [easy](const auto& r) { return r->easy == easy; });
            if (it == running.end()) continue;
            std::unique_ptr<Request> request = std::move(*it);
            running.erase(it);

            HttpResponse response;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            // Our own flags come before libcurl's result, which would only say that writing
            // failed. The status may still be 200 here; the error text is what makes ok() false.
            if (request->tooLarge) {
                response.error =
                    "response larger than " + std::to_string(request->options.maxBodyBytes) + " bytes";
            } else if (request->writeFailed) {
                response.error = "cannot write the download";
            } else if (result != CURLE_OK) {
                // The buffer may be empty, in which case the general text for the code is used.
                response.error = request->errorText[0] ? request->errorText : curl_easy_strerror(result);
            }
            response.body = std::move(request->body);
            Complete(std::move(request), std::move(response));
        }
        // Sleeps until a socket is ready, Submit or the destructor wakes it, or POLL_MS has
        // passed.
        curl_multi_poll(m, nullptr, 0, POLL_MS, nullptr);
    }
    // Shutting down: abort what is running; the requests' destructors drop partial files.
    for (auto& request : running) curl_multi_remove_handle(m, request->easy);
}

// ---- completion ----

void HttpClient::Complete(std::unique_ptr<Request> request, HttpResponse response) {
    if (request->IsDownload() && request->file) {
        // The data is forced to disk before the rename, so the target's name does not come to
        // stand for contents not yet written.
        bool written = std::fflush(request->file) == 0 && ::fsync(::fileno(request->file)) == 0;
        // fclose stands first in the condition so that the file is closed even when flushing
        // failed.
        written = std::fclose(request->file) == 0 && written;
        request->file = nullptr;
        if (response.ok()) {
            std::error_code ec;
            if (written) fs::rename(request->tempPath, request->target, ec);
            if (!written || ec) {
                response.error = "cannot store the download at " + request->target.string() +
                                 (ec ? ": " + ec.message() : std::string());
            } else {
                request->tempPath.clear();  // now the target; keep it
            }
        }
    }
    Done done = std::move(request->done);
    // Destroyed before posting, so a failed download's temporary file is removed before `done` can
    // run.
    request.reset();
    queue.Post([alive = alive, done = std::move(done), response = std::move(response), this]() mutable {
        if (!alive->load()) return;  // the client is gone; its callers expect nothing more
        // Counted down first, so a callback that reads InFlight() does not count its own request.
        --inFlight;
        if (done) done(std::move(response));
    });
}

}  // namespace engine
