// SPDX-License-Identifier: MIT
#include "data/UDGameScore.h"

#include "data/JsonRecord.h"

namespace brimlow {

// Copies the summary's members into a JSON object under their own names and dumps it as text.
std::string UDGameScore::ToString() const {
    JsonRecord::Json j = JsonRecord::Json::object();
    j["Score"] = Score;
    j["Step"] = Step;
    j["Time"] = Time;
    j["Record"] = Record;
    j["TodayBest"] = TodayBest;
    j["Difficulty"] = Difficulty;
    // Written as the enum's number, so reordering its values changes what the log shows.
    j["Mode"] = static_cast<int>(Mode);
    // time_t differs between platforms; the cast fixes the width.
    j["Date"] = static_cast<std::int64_t>(Date);
    j["TotalWin"] = TotalWin;
    j["IsNewRecord"] = IsNewRecord;
    j["OldWinProgress"] = OldWinProgress;
    j["WinProgress"] = WinProgress;
    j["getThemeReward"] = getThemeReward;
    j["getStarReward"] = getStarReward;
    j["OldStar"] = OldStar;
    j["AddStar"] = AddStar;
    j["AddCoin"] = AddCoin;
    j["OldCoin"] = OldCoin;
    return JsonRecord::Dump(j);
}

}  // namespace brimlow
