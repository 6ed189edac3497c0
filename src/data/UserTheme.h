// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonRecord.h"

namespace brimlow {

// What the player owns: themes (and which are still marked new), card fronts, card backs, and when a
// theme was last won. Stored under Player_Theme by PlayerManager; member order is the stored order.
struct UserTheme {
    std::vector<std::string> themeIds;  // in the order acquired
    std::vector<std::string> newThemeIds;
    std::vector<std::string> cardfrontIds;
    std::vector<std::string> cardbackIds;
    std::int64_t lastWinGetDate = 0;  // Unix seconds, 0 = never

    // Appends an unowned theme; a new one is also marked and announced. The caller stores the record.
    void AddTheme(const std::string& id, bool isNew);
    void AddCardback(const std::string& id);
    void AddCardfront(const std::string& id);
    bool ContainTheme(std::string_view id) const;
    bool ContainCardback(std::string_view id) const;
    bool ContainCardfront(std::string_view id) const;
    bool IsNewTheme(std::string_view id) const;
    // Removes the new mark; announces the change either way. True when a mark was removed.
    bool RemoveNewTheme(std::string_view id);
    // At most one theme is won per local calendar day.
    bool CanGetTheme() const;
    void UpdateGetThemeDate();

    std::string ToJsonText() const;
    static std::optional<UserTheme> Parse(std::string_view text);

    bool operator==(const UserTheme&) const = default;
};

}  // namespace brimlow
