// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace brimlow::GameLog {

// The rules log many debug lines on hot paths (every move, every undo); the text is only built
// when debug logging is on, so benchmarks and solvers replaying games pay nothing for it.
bool DebugEnabled();
void Debug(std::string_view text);
void Warning(std::string_view text);

template <class MakeText>
void DebugLazy(MakeText&& make) {
    if (DebugEnabled()) Debug(std::forward<MakeText>(make)());
}

}  // namespace brimlow::GameLog
