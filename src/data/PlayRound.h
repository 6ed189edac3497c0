// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brimlow {

// Deals and wins counted for analytics since the record was made; stored under Player_PlayRound.
// Member order is the stored order.
struct PlayRound {
    int gameStart = 0;  // deals and replays
    int gameComplete = 0;
    std::int64_t loginTime = 0;       // Unix seconds
    std::int64_t firstloginTime = 0;  // Unix seconds of creation
    bool isNewPlayer = false;

    // Both counters 0, both times now.
    static PlayRound New(bool isNewPlayer);
    void SetNewLogin();

    std::string ToJsonText() const;
    static std::optional<PlayRound> Parse(std::string_view text);

    bool operator==(const PlayRound&) const = default;
};

}  // namespace brimlow
