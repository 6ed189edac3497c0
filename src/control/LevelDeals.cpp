// SPDX-License-Identifier: MIT
#include "control/LevelDeals.h"

#include <chrono>

#include "data/Calendar.h"
#include "data/LevelManager.h"

namespace brimlow {

namespace {

// Serves prepared deals from the levels database. Next and Daily ask LevelManager for a level, and
// ToDeal reduces it to its Id and card order. A missing manager, no matching level and a level
// without card ids all come out as nullopt, so callers have one failure case to handle.
std::optional<PreparedDeal> ToDeal(const std::optional<Level>& level) {
    if (!level) return std::nullopt;
    std::optional<std::vector<int>> ids = level->GetCardIds();
    if (!ids) return std::nullopt;
    return PreparedDeal{level->Id, std::move(*ids)};
}

}  // namespace

void LevelDeals::Init() {
    if (LevelManager* levels = LevelManager::Instance()) levels->Init();
}

std::optional<PreparedDeal> LevelDeals::Next(DrawMode draw, int playTime) {
    LevelManager* levels = LevelManager::Instance();
    return levels != nullptr ? ToDeal(levels->Next(draw, playTime)) : std::nullopt;
}

std::optional<PreparedDeal> LevelDeals::Daily(DrawMode draw, std::time_t date) {
    LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr) return std::nullopt;
    // The timestamp becomes a local calendar day first, so two times on the same local date ask
    // for the same daily level.
    const LocalDate local = Calendar::DateOf(date);
    const std::chrono::year_month_day day{std::chrono::year(local.year),
                                          std::chrono::month(static_cast<unsigned>(local.month)),
                                          std::chrono::day(static_cast<unsigned>(local.day))};
    return ToDeal(levels->Daily(draw, day));
}

}  // namespace brimlow
