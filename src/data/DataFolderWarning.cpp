// SPDX-License-Identifier: MIT
#include "data/DataFolderWarning.h"

#include "engine/PrefStore.h"

namespace brimlow {

// Turns the preference store's state into warning texts: an empty UnusableReason() means no start
// warning, while a failed save brings its own reason.
std::optional<std::string> DataFolderWarning(const engine::PrefStore& store) {
    if (store.UnusableReason().empty()) return std::nullopt;
    // Path() names the file, so its parent is the folder.
    return "the data folder " + store.Path().parent_path().string() + " cannot be used (" +
           store.UnusableReason() + "); progress will not be kept";
}

std::string SaveFailureWarning(const engine::PrefStore& store, const std::string& reason) {
    return "progress could not be saved to " + store.Path().string() + " (" + reason +
           "); the game tries again at every save";
}

}  // namespace brimlow
