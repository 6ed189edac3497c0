// SPDX-License-Identifier: MIT
#include "data/StatisticsData.h"

#include <fmt/format.h>

#include <limits>

#include "sdk/core/QXPrefs.h"
#include "data/PrefsKey.h"
#include "engine/Log.h"

namespace brimlow {

// Keeps one statistics entry for each of the two draw modes, keyed 1 and 3, and stores them
// together as one JSON object. Load takes the stored text only if Parse accepts all of it, and
// otherwise zeroes and overwrites it. Set counts a game and writes the whole map again, so Load
// has to run before the first Set or the stored totals are replaced by ones counted from zero.
StatisticsData::StatisticsData() : statisticsDict(Zeroed()) {}

StatisticsData::Map StatisticsData::Zeroed() {
    Map map;
    for (DrawMode draw : {DrawMode::One, DrawMode::Three})
        map.emplace(DrawCount(draw), SuitStatistics(DrawCount(draw)));
    return map;
}

void StatisticsData::Load() {
    const std::string text = QX::QXPrefs::GetString(PrefsKey::Player_Statistics, "");
    if (!text.empty()) {
        if (auto map = Parse(text)) {
            statisticsDict = std::move(*map);
            return;
        }
    }
    Reset();
}

void StatisticsData::Reset() {
    statisticsDict = Zeroed();
    Save();
}

void StatisticsData::Save() const {
    const std::string text = ToJsonText();
    // An empty text is not written, so the record already stored stays in place.
    if (!text.empty()) QX::QXPrefs::SaveString(PrefsKey::Player_Statistics, text);
}

void StatisticsData::Set(DrawMode draw, bool completed, int steps, int score, int time, bool afterRewind) {
    // Both modes are always held (Load and Reset see to it).
    statisticsDict.try_emplace(DrawCount(draw), DrawCount(draw)).first->second.Count(completed, steps, score, time, afterRewind);
    Save();
}

SuitStatistics StatisticsData::Get(DrawMode draw) const {
    auto it = statisticsDict.find(DrawCount(draw));
    return it != statisticsDict.end() ? it->second : SuitStatistics(DrawCount(draw));
}

int StatisticsData::GetTotalWin() const {
    long long total = 0;
    // Summed as long long, so two large stored counts cannot overflow: 2000000000 and 1000000000
    // add up to 3000000000 and come back as the int maximum.
    for (const auto& [difficulty, entry] : statisticsDict) total += entry.gameWin;
    return total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(total);
}

std::string StatisticsData::ToJsonText() const {
    JsonRecord::Json j = JsonRecord::Json::object();
    for (const auto& [difficulty, entry] : statisticsDict) j[std::to_string(difficulty)] = entry.ToJson();
    return JsonRecord::Dump(j);
}

std::optional<StatisticsData::Map> StatisticsData::Parse(std::string_view text) {
    constexpr std::string_view what = "statistics";
    auto value = JsonRecord::Parse(text, what);
    if (!value) return std::nullopt;
    // Size 2 plus both keys rules out extra entries, and makes sure the lookups below find a
    // member instead of inserting a null one.
    if (!value->is_object() || value->size() != 2 || !value->contains("1") || !value->contains("3")) {
        JsonRecord::Reject(what, "not the two draw modes");
        return std::nullopt;
    }
    Map map;
    for (DrawMode draw : {DrawMode::One, DrawMode::Three}) {
        const int difficulty = DrawCount(draw);
        auto entry = SuitStatistics::FromJson((*value)[std::to_string(difficulty)]);
        // The entry repeats its draw count, which must match its key: an entry with difficulty 1
        // under "3" rejects the whole text, not just that mode.
        if (!entry || entry->difficulty != difficulty) {
            JsonRecord::Reject(what, fmt::format("bad entry for draw {}", difficulty));
            return std::nullopt;
        }
        map.emplace(difficulty, *entry);
    }
    return map;
}

}  // namespace brimlow
