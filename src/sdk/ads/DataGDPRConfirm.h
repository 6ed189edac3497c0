// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include "sdk/core/Singleton.h"

namespace QX {

// The consent record: whether the consent dialog is still to be shown and what the player chose.
struct GDPRConfirm {
    bool firstShow = true;
    bool agree = true;
};

void to_json(nlohmann::ordered_json& json, const GDPRConfirm& record);
void from_json(const nlohmann::ordered_json& json, GDPRConfirm& record);

// Keeps the consent record under "GDPRConfirm"; it is always stored once the component exists.
class DataGDPRConfirm : public Singleton<DataGDPRConfirm> {
public:
    static constexpr const char* GDPRConfirmName = "GDPRConfirm";

    GDPRConfirm gdprConfirm;

    void Awake() override { Init(); }
    // Loads the record (a missing or damaged one starts afresh) and stores it.
    void Init();
    bool Save();

    bool GetGDPRFirstShow() const { return gdprConfirm.firstShow; }
    void SetGDPRFirstShow(bool first);
    bool GetGDPRAgreeState() const { return gdprConfirm.agree; }
    void SetGDPRAgreeState(bool agree);
};

}  // namespace QX
