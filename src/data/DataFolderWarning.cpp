// SPDX-License-Identifier: MIT
#include "data/DataFolderWarning.h"

#include "engine/PrefStore.h"

namespace brimlow {

std::optional<std::string> DataFolderWarning(const engine::PrefStore& store) {
    if (store.UnusableReason().empty()) return std::nullopt;
    return "the data folder " + store.Path().parent_path().string() + " cannot be used (" +
           store.UnusableReason() + "); progress will not be kept";
}

}  // namespace brimlow
