// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ProgressKeys.h"

namespace brimlow {

// What the confirmation of an import shows of each side.
struct ProgressSummary {
    int stars = 0;
    int coins = 0;
    int gamesWon = 0;  // both draw modes
    int themesOwned = 0;

    bool operator==(const ProgressSummary&) const = default;
};

// The carried keys (ProgressKeys) with the values they hold in stored form: integers, and texts where
// records stay the exact JSON text the game stored. A key that is absent is absent here too.
class ProgressImage {
public:
    using Values = std::map<std::string, ProgressValue, std::less<>>;

    ProgressImage() = default;
    // Values already checked with ProgressKeys::Accepts.
    explicit ProgressImage(Values values) : values(std::move(values)) {}

    // The player's progress now, as the game reads it: an integer out of its range as 0, a text or
    // record the game cannot read as absent (logged). The free gift's state comes from its running
    // manager, which stores it only when the game pauses.
    static ProgressImage Current();
    // The same from the store alone.
    static ProgressImage FromStore();
    // The month keys in the store.
    static std::vector<std::string> StoredMonths();

    // Puts this image in the store in place of every carried key (keys it lacks are deleted) and
    // flushes once. When the flush fails the store is put back as it was and the answer is false.
    bool ReplaceStore() const;

    const Values& Get() const { return values; }
    // The description of one of the image's keys; null for a key the format does not carry.
    static const ProgressKey* Describe(std::string_view key);
    ProgressSummary Summary() const;

    bool operator==(const ProgressImage&) const = default;

private:
    std::optional<int> Int(std::string_view key) const;
    // Empty when absent or not text.
    std::string_view Text(std::string_view key) const;

    Values values;
};

}  // namespace brimlow
