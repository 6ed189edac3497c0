// SPDX-License-Identifier: MIT
#include "sdk/ads/DataGDPRConfirm.h"

#include "sdk/core/QXPrefs.h"

namespace QX {

// Converts the consent record to and from JSON and keeps it in QXPrefs: Init loads it, and the
// setters change the copy in memory and save the whole record.
void to_json(nlohmann::ordered_json& json, const GDPRConfirm& record) {
    json = {{"firstShow", record.firstShow}, {"agree", record.agree}};
}

void from_json(const nlohmann::ordered_json& json, GDPRConfirm& record) {
    // Filling a local record first leaves the caller's unchanged if a value of the wrong type
    // makes json.value throw.
    GDPRConfirm read;
    read.firstShow = json.value("firstShow", true);
    read.agree = json.value("agree", true);
    record = read;
}

void DataGDPRConfirm::Init() {
    gdprConfirm = QXPrefs::LoadFromJson<GDPRConfirm>(GDPRConfirmName).value_or(GDPRConfirm{});
    Save();
}

bool DataGDPRConfirm::Save() {
    return QXPrefs::SaveJsonData(GDPRConfirmName, gdprConfirm);
}

void DataGDPRConfirm::SetGDPRFirstShow(bool first) {
    gdprConfirm.firstShow = first;
    Save();
}

void DataGDPRConfirm::SetGDPRAgreeState(bool agree) {
    gdprConfirm.agree = agree;
    Save();
}

}  // namespace QX
