// SPDX-License-Identifier: MIT
#include "data/StatisticsData.h"

#include <fmt/format.h>

#include <limits>

#include "sdk/core/QXPrefs.h"
#include "data/PrefsKey.h"
#include "engine/Log.h"

namespace brimlow {

StatisticsData::StatisticsData() : statisticsDict(Zeroed()) {}

StatisticsData::Map StatisticsData::Zeroed() {
    return {{DIFFICULTY_1, SuitStatistics(DIFFICULTY_1)}, {DIFFICULTY_3, SuitStatistics(DIFFICULTY_3)}};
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
    if (!text.empty()) QX::QXPrefs::SaveString(PrefsKey::Player_Statistics, text);
}

void StatisticsData::Set(int difficulty, bool completed, int steps, int score, int time) {
    auto it = statisticsDict.find(difficulty);
    if (it == statisticsDict.end()) {
        engine::Log::Warning(fmt::format("statistics: unknown difficulty {}", difficulty));
        return;
    }
    it->second.Count(completed, steps, score, time);
    Save();
}

SuitStatistics StatisticsData::Get(int difficulty) const {
    auto it = statisticsDict.find(difficulty);
    return it != statisticsDict.end() ? it->second : SuitStatistics(difficulty);
}

int StatisticsData::GetTotalWin() const {
    long long total = 0;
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
    if (!value->is_object() || value->size() != 2 || !value->contains("1") || !value->contains("3")) {
        JsonRecord::Reject(what, "not the two draw modes");
        return std::nullopt;
    }
    Map map;
    for (int difficulty : {DIFFICULTY_1, DIFFICULTY_3}) {
        auto entry = SuitStatistics::FromJson((*value)[std::to_string(difficulty)]);
        if (!entry || entry->difficulty != difficulty) {
            JsonRecord::Reject(what, fmt::format("bad entry for draw {}", difficulty));
            return std::nullopt;
        }
        map.emplace(difficulty, *entry);
    }
    return map;
}

}  // namespace brimlow
