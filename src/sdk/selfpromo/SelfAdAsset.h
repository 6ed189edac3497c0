// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "engine/PictureFile.h"

namespace QX {

// One picture of a campaign (an icon or a full-screen picture). `assetUrl` is the remote
// address until the picture is loaded, then the path of its cached file.
class SelfAdAsset {
public:
    static constexpr const char* AD_ASSET_DOWNLOAD_COMPLETED = "AD_ASSET_DOWNLOAD_COMPLETED";
    // Downloaded pictures must be PNG files within these limits before they count as loaded.
    static constexpr engine::PictureLimits PICTURE_LIMITS{8u << 20, 4096};
    // Attempts after a failed download.
    static constexpr int DOWNLOAD_RETRY = 1;
    static constexpr float DOWNLOAD_DELAY = 2.5f;

    SelfAdAsset(std::string id, std::string assetUrl, int priority);

    std::string id;  // package identifier of its app
    std::string assetUrl;
    int priority = 1;
    bool isLoaded = false;

    std::string ToString() const;

    // From the cache at once when a valid file is there (no message); otherwise downloaded,
    // and when it arrives valid: loaded, and "AD_ASSET_DOWNLOAD_COMPLETED" is broadcast with
    // the asset (listeners take Callback<const SelfAdAsset&>). Needs a running engine.
    void FetchPicture();

private:
    // Points the asset at a valid cached file; a refused file is removed (logged).
    bool TakeFile(const std::string& path);

    // Completions arriving after the asset is gone find the token expired.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace QX
