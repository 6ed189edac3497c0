// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

// Collects every engine log line while alive.
class LogCapture {
public:
    // The sink holds a pointer to this object, so the capture must stay alive and in place while
    // installed. Each line is copied, as the view need not outlast the call.
    LogCapture() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            std::lock_guard lock(mutex);
            lines.emplace_back(level, std::string(line));
        });
    }
    // Clears the sink and does not put back an earlier one.
    ~LogCapture() { engine::Log::SetSink(nullptr); }

    // Counts lines containing the text, so a line with it twice counts once.
    int Count(std::string_view text) const {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.second.find(text) != std::string::npos;
        }));
    }
    bool Has(std::string_view text) const { return Count(text) > 0; }
    // The level must match exactly; a more severe line does not count.
    bool Has(engine::LogLevel level, std::string_view text) const {
        std::lock_guard lock(mutex);
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
            return l.first == level && l.second.find(text) != std::string::npos;
        });
    }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(l.second);
        return out;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        lines.clear();
    }

private:
    // Guards `lines` against threads logging during a read. It is not recursive, so Has(text)
    // leaves the locking to Count.
    mutable std::mutex mutex;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

}  // namespace testsupport
