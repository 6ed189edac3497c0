// SPDX-License-Identifier: MIT
// Sections: queueing · the runner · finishing a task · the cache · text.
#include "sdk/selfpromo/AssetDownloader.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <utility>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Platform.h"
#include "engine/WebUrl.h"
#include "sdk/core/AdUtils.h"
#include "sdk/core/QXLog.h"

namespace QX {

// ---- queueing ----

void AssetDownloader::Download(bool isContent, const std::string& url, float delay, int retry,
                               bool disableCache, Callback<std::string> callback) {
    std::string problem;
    if (!engine::IsWebUrl(url, &problem)) {
        QXLog::Warning(fmt::format("AssetDownloader refused address ({}): {}", problem, url.substr(0, 200)));
        return;
    }
    // The key is taken over the exact text, so two spellings of one address make two tasks. The
    // same hash names the cache file.
    std::string hashKey = AdUtils::Md5Sum(url);
    if (IsTaskExisted(hashKey)) {
        // Only the callback is kept from a joining call; its isContent, delay, retry and
        // disableCache are dropped in favour of those of the first caller.
        taskDict[hashKey].push_back(std::move(callback));
        QXLog::Debug(fmt::format("AssetDownloader Task already existed, url: {}", url));
        return;
    }
    // The list in taskDict is the one called on completion, and joining callers are appended to
    // it. The callback is copied here because the task takes the original on the next line, as it
    // does the key.
    taskDict[hashKey] = {callback};
    taskList.push_back({url, isContent, std::move(callback), delay, retry, std::move(hashKey), disableCache});
    StartRunner();
}

bool AssetDownloader::IsTaskExisted(std::string_view hashKey) const {
    if (taskDict.find(hashKey) != taskDict.end()) return true;
    const DownloadTask* current = CurrentTask();
    return current != nullptr && current->hashKey == hashKey;
}

// ---- the runner ----

void AssetDownloader::StartRunner() {
    // A call while a request is in flight does nothing; OnReqFinishCallback calls this again when
    // that request ends, which is how the queue moves on.
    if (isRunning || taskList.empty()) return;
    StartTask(RunQueue());
}

engine::Task AssetDownloader::RunQueue() {
    if (isRunning || taskList.empty()) co_return;
    isRunning = true;
    hasCurrent = true;
    const DownloadTask& task = taskList.front();
    // Copied, not referenced: finishing the task pops it from the queue while the address is still
    // in use as an argument.
    const std::string url = task.url;
    const bool isContent = task.isContent;

    engine::HttpOptions options;
    options.timeoutSeconds = timeoutSeconds;
    options.maxBodyBytes = isContent ? maxContentBytes : maxFileBytes;
    if (task.disableCache) options.headers.push_back("Expect:");
    // Shared with the completion, which may arrive after this downloader is gone.
    auto response = std::make_shared<std::optional<engine::HttpResponse>>();
    const auto done = [response](engine::HttpResponse r) { *response = std::move(r); };
    engine::HttpClient& http = GetEngine().GetHttp();
    if (isContent)
        http.Get(url, options, done);
    else
        http.Download(url, CacheFilePath(url), done, options);
    // A named awaiter: GCC 12 destroys a capturing temporary inside co_await twice.
    engine::WaitUntil arrived([response] { return response->has_value(); });
    co_await arrived;

    const engine::HttpResponse& r = **response;
    bool success = r.ok();
    if (!success) {
        // A transport error has its own text; otherwise the status is reported, so a missing page
        // logs "HTTP 404".
        const std::string error = !r.error.empty() ? r.error : fmt::format("HTTP {}", r.status);
        QXLog::Warning(fmt::format("AssetDownloader: {}", error));
    }
    // The view points into the response, which this coroutine's shared pointer keeps alive during
    // the call. A file task passes an empty view, since its bytes went to disk.
    OnReqFinishCallback(success, url, isContent ? std::string_view(r.body) : std::string_view());
}

// ---- finishing a task ----

void AssetDownloader::OnReqFinishCallback(bool isSuccess, const std::string& reqUrl, std::string_view data) {
    if (!hasCurrent) return;
    if (isSuccess) {
        // Worked out before RemoveCurrentTask, which destroys the task this line reads.
        const std::string result = taskList.front().isContent ? DataAsText(data) : CacheFilePath(reqUrl);
        // Taken out first: a caller that asks for the same address again from its callback
        // starts a new task instead of joining one that is finishing.
        std::vector<Callback<std::string>> waiting = std::move(taskDict[taskList.front().hashKey]);
        RemoveCurrentTask();
        // isRunning is still true here, so a Download made from a callback is only queued;
        // StartRunner below picks it up once all callbacks have returned.
        for (const Callback<std::string>& callback : waiting) callback(result);
    } else {
        OnReqErrorCallback({});
    }
    // Must be cleared before StartRunner, which would otherwise return at once. After a failure
    // with retries left the same task is still at the head and runs again; otherwise the next one
    // does.
    isRunning = false;
    StartRunner();
}

void AssetDownloader::OnReqErrorCallback(std::string_view /*error*/) {
    if (!hasCurrent) return;
    DownloadTask& task = taskList.front();
    // With retry = 2 a task gets three attempts: the first two failures lower the count to 1 and
    // 0, and the third removes the task together with its waiting callers.
    if (task.retry <= 0) {
        RemoveCurrentTask();
        return;
    }
    --task.retry;
}

void AssetDownloader::RemoveCurrentTask() {
    if (!hasCurrent) return;
    // The entry is erased before the pop because the key lives in the task itself. Every later
    // caller of this address then starts a new task.
    taskDict.erase(taskList.front().hashKey);
    taskList.pop_front();
    hasCurrent = false;
}

// ---- the cache ----

std::string AssetDownloader::CacheFilePath(std::string_view url) {
    return GetEngine().GetPlatform().DataDir().string() + "/" + AdUtils::Md5Sum(url);
}

bool AssetDownloader::IsAssetCached(std::string_view url) {
    return AdUtils::isFileExists(CacheFilePath(url));
}

std::string AssetDownloader::GetCachedAssetFilePath(std::string_view url) {
    std::string path = CacheFilePath(url);
    return AdUtils::isFileExists(path) ? path : std::string();
}

// ---- text ----

std::string AssetDownloader::DataAsText(std::string_view data) {
    static constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
    std::string text;
    text.reserve(data.size());
    std::size_t i = 0;
    while (i < data.size()) {
        const auto lead = static_cast<unsigned char>(data[i]);
        std::size_t length = 0;
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            text.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // The high bits of the lead byte give the sequence length, and minimum is the smallest
        // code point that needs that length. A stray continuation byte (0x80 to 0xBF) or a lead
        // from 0xF8 up matches no branch and keeps length 0, which marks it invalid.
        if ((lead & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000;
        }
        bool valid = length != 0 && i + length <= data.size();
        // The mask keeps the payload bits of the lead, and each continuation byte adds six more.
        // For E2 82 AC the length is 3 and the mask 0x0F, so code goes 0x2, 0x82, 0x20AC.
        std::uint32_t code = length ? (lead & (0xFF >> (length + 1))) : 0;
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(data[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        valid = valid && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid) {
            text.append(data.substr(i, length));
            i += length;
        } else {
            text.append(REPLACEMENT);
            // Only one byte is skipped, so decoding can pick up again at a valid character right
            // after the bad byte. The overlong pair C0 80 therefore yields two replacement
            // characters.
            ++i;
        }
    }
    return text;
}

}  // namespace QX
