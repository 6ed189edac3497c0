// SPDX-License-Identifier: MIT
#include "sdk/ads/RateController.h"

#include <fmt/format.h>

#include <limits>

#include "sdk/core/AdConfig.h"
#include "sdk/core/QXLog.h"
#include "sdk/core/QXPrefs.h"

namespace QX {

// Counts how often a rating prompt was considered and picks the calls that show it, keeping the
// count and the rated flag in one QXPrefs record. IsShowRate advances the count and tests it
// against the rate_pop option, while Rate and SetRated change the flag. Awake has to load the
// record first, since each of these may save it whole.
void to_json(nlohmann::ordered_json& json, const RateController::RateCtrlSaveDate& data) {
    json = {{"askedRateTime", data.askedRateTime}, {"isRated", data.isRated}};
}

void from_json(const nlohmann::ordered_json& json, RateController::RateCtrlSaveDate& data) {
    RateController::RateCtrlSaveDate read;
    read.askedRateTime = json.value("askedRateTime", 0);
    read.isRated = json.value("isRated", false);
    data = read;
}

void RateController::Awake() {
    saveData = QXPrefs::LoadFromJson<RateCtrlSaveDate>(SAVE_KEY).value_or(RateCtrlSaveDate{});
}

bool RateController::IsShowRate() {
    if (saveData.isRated) {
        QXLog::Debug("RateController not allow to rate or already rated!");
        return false;
    }
    // A damaged record may hold any number; counting stops at the top instead of wrapping.
    if (saveData.askedRateTime < std::numeric_limits<int>::max()) ++saveData.askedRateTime;
    Save();
    AdConfig* config = AdConfig::Instance();
    // The count is already saved here, so calls made before the configuration is ready still move
    // the cycle on.
    if (config == nullptr || !config->ready) return false;
    const int ratePop = AdConfig::GetOptAsInt(config->GetOpts("app_opts"), "rate_pop", 0);
    // With rate_pop 3 the prompt comes at counts 3, 6 and 9; testing for a positive value first
    // also prevents a modulo by zero.
    return ratePop > 0 && saveData.askedRateTime % ratePop == 0;
}

void RateController::Rate(int star, std::string_view iOSAppId) {
    saveData.isRated = true;
    Save();
    if (star >= 5) ShowRate(iOSAppId);
    QXLog::Debug(fmt::format("RateController Rate star = {} , appId : {}", star, iOSAppId));
}

void RateController::SetRated(bool value) {
    saveData.isRated = value;
    Save();
}

void RateController::ShowRate(std::string_view /*appId*/) {
    // The phone stores' review pages have no desktop counterpart.
    QXLog::Debug("RateController ShowRate: no store page on this platform.");
}

bool RateController::Save() {
    return QXPrefs::SaveJsonData(SAVE_KEY, saveData);
}

}  // namespace QX
