// SPDX-License-Identifier: MIT
#pragma once

// AssetDownloader: remote texts and files fetched one at a time, files cached in the data
// folder under the MD5 of their address.
//   - DownloadTask and the queue (first in, first out, one request in flight)
//   - merging: callers of an address already queued or running join its task
//   - retries: a failed task is tried again at once while it has retries left, then dropped
//     without calling its callers
//   - the cache: a file's name is the data folder, "/", and the MD5 of its address; a
//     download is written to a temporary file and renamed into place when complete

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Task.h"
#include "sdk/core/Callback.h"
#include "sdk/core/Singleton.h"

namespace QX {

class AssetDownloader : public Singleton<AssetDownloader> {
public:
    struct DownloadTask {
        std::string url;
        // true: the response is delivered as text; false: stored as a file, its path delivered.
        bool isContent = false;
        Callback<std::string> callback;
        // Kept with the task; nothing waits on it.
        float delay = 0;
        // Further attempts allowed after a failure.
        int retry = 0;
        std::string hashKey;
        // Turns off the 100-continue handshake of the request.
        bool disableCache = false;
    };

    static constexpr double TIMEOUT_SECONDS = 20;
    // A longer response fails like a network error.
    static constexpr std::size_t MAX_CONTENT_BYTES = 1u << 20;
    static constexpr std::size_t MAX_FILE_BYTES = 8u << 20;

    double timeoutSeconds = TIMEOUT_SECONDS;
    std::size_t maxContentBytes = MAX_CONTENT_BYTES;
    std::size_t maxFileBytes = MAX_FILE_BYTES;

    // Queues a task, or joins the one for the same address (its kind and retries stay).
    // An address that is not http(s) is refused (logged); its callback is never called.
    void Download(bool isContent, const std::string& url, float delay, int retry, bool disableCache,
                  Callback<std::string> callback);
    void DownloadContent(const std::string& url, float delay, int retry, Callback<std::string> callback) {
        Download(true, url, delay, retry, false, std::move(callback));
    }
    void DownloadFile(const std::string& url, float delay, int retry, Callback<std::string> callback) {
        Download(false, url, delay, retry, false, std::move(callback));
    }
    void DownloadFileDisableCache(const std::string& url, float delay, int retry,
                                  Callback<std::string> callback) {
        Download(false, url, delay, retry, true, std::move(callback));
    }

    bool IsTaskExisted(std::string_view hashKey) const;
    bool IsAssetCached(std::string_view url);
    // The cache file's path when the file exists, else "".
    std::string GetCachedAssetFilePath(std::string_view url);
    // Where the file of `url` is (or would be) cached.
    std::string CacheFilePath(std::string_view url);
    // The bytes as UTF-8, invalid sequences replaced by U+FFFD.
    static std::string DataAsText(std::string_view data);

    // Steps of the queue. A file task's download is already stored at its cache path when it
    // succeeds, so `data` is the text of content tasks only.
    void OnReqFinishCallback(bool isSuccess, const std::string& reqUrl, std::string_view data);
    void OnReqErrorCallback(std::string_view error);
    void RemoveCurrentTask();

    const std::deque<DownloadTask>& TaskList() const { return taskList; }
    bool IsRunning() const { return isRunning; }
    // The task in progress (the head of the queue), or null.
    const DownloadTask* CurrentTask() const { return hasCurrent ? &taskList.front() : nullptr; }

private:
    void StartRunner();
    engine::Task RunQueue();

    std::deque<DownloadTask> taskList;
    std::map<std::string, std::vector<Callback<std::string>>, std::less<>> taskDict;
    bool isRunning = false;
    bool hasCurrent = false;
};

}  // namespace QX
