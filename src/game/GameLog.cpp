// SPDX-License-Identifier: MIT
#include "game/GameLog.h"

#include "engine/Log.h"

namespace brimlow::GameLog {

// Passes the rules' messages to the engine log and tells lazy callers whether debug text is worth
// building.
bool DebugEnabled() {
    return engine::Log::IsEnabled() && engine::Log::MinLevel() == engine::LogLevel::Debug;
}

void Debug(std::string_view text) {
    engine::Log::Debug(text);
}

void Warning(std::string_view text) {
    engine::Log::Warning(text);
}

}  // namespace brimlow::GameLog
