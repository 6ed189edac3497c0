// SPDX-License-Identifier: MIT
#include "sdk/selfpromo/SelfAdAsset.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "sdk/ads/BoolText.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/QXLog.h"
#include "sdk/selfpromo/AssetDownloader.h"

namespace QX {

// Turns a picture's remote address into the path of a checked local file. FetchPicture tries the
// cache first and downloads only when that gives nothing usable. Both ways pass through TakeFile,
// which replaces assetUrl and sets isLoaded together, so the remote address is no longer held once
// a picture is loaded.
SelfAdAsset::SelfAdAsset(std::string id, std::string assetUrl, int priority)
    : id(std::move(id)), assetUrl(std::move(assetUrl)), priority(priority) {}

std::string SelfAdAsset::ToString() const {
    return fmt::format("SelfAdAsset id: {}, assetUrl: {}, isLoaded: {}, priority: {}", id, assetUrl,
                       BoolText(isLoaded), priority);
}

bool SelfAdAsset::TakeFile(const std::string& path) {
    std::string problem;
    if (!engine::CheckPictureFile(path, PICTURE_LIMITS, &problem)) {
        QXLog::Warning(fmt::format("SelfAdAsset refused the picture of {}: {}", assetUrl, problem));
        // Removal is best effort: with the error_code overload a file that cannot be deleted does
        // not throw.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return false;
    }
    assetUrl = path;
    isLoaded = true;
    return true;
}

void SelfAdAsset::FetchPicture() {
    AssetDownloader* downloader = AssetDownloader::Instance();
    if (downloader == nullptr || isLoaded) return;
    const std::string cached = downloader->GetCachedAssetFilePath(assetUrl);
    if (!cached.empty() && TakeFile(cached)) return;
    std::weak_ptr<int> token = alive;
    downloader->Download(false, assetUrl, DOWNLOAD_DELAY, DOWNLOAD_RETRY, false,
                         [this, token](std::string path) {
                             // The token is tested first because isLoaded is a member and the
                             // asset may be gone. A picture loaded meanwhile by another fetch is
                             // kept, without a second broadcast.
                             if (token.expired() || isLoaded || !TakeFile(path)) return;
                             Messenger::Broadcast<const SelfAdAsset&>(AD_ASSET_DOWNLOAD_COMPLETED, *this);
                         });
}

}  // namespace QX
