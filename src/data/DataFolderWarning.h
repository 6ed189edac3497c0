// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace engine {
class PrefStore;
}

namespace brimlow {

// The warning for a data folder where nothing can be kept: it names the folder and the reason
// and says that progress will not be kept. None while the store keeps its file, or lives in
// memory by choice. The front ends write it on standard error at start; the window's screens
// show the same text once at start.
std::optional<std::string> DataFolderWarning(const engine::PrefStore& store);

// The warning for a save that failed once the game was under way (a full disk, say): it names
// the file and the reason, and says the game tries again at every save. The front ends write it
// on standard error; the window also shows the player "save.failed".
std::string SaveFailureWarning(const engine::PrefStore& store, const std::string& reason);

}  // namespace brimlow
