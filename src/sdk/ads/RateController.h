// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "sdk/core/Singleton.h"

namespace QX {

// Decides when to offer the rate prompt, remembers whether the player rated, and opens the
// store's review page. Its record lives under "RateCtrlSaveDate".
class RateController : public Singleton<RateController> {
public:
    static constexpr const char* SAVE_KEY = "RateCtrlSaveDate";

    // The stored record: {"askedRateTime":3,"isRated":false}.
    struct RateCtrlSaveDate {
        int askedRateTime = 0;
        bool isRated = false;
    };

    RateCtrlSaveDate saveData;

    // Loads the record; a missing or damaged one starts afresh (not stored until a save).
    void Awake() override;

    bool rated() const { return saveData.isRated; }
    // Counts the consideration while not rated; true at every "rate_pop"-th one.
    bool IsShowRate();
    static bool IsRatePass(int star) { return star > 4; }
    // Any rating stops the prompts; five stars or more also open the store page.
    void Rate(int star, std::string_view iOSAppId);
    void SetRated(bool value);
    // Opens the store's review page where the platform has one; nothing on the desktop.
    void ShowRate(std::string_view appId);
    bool Save();
};

void to_json(nlohmann::ordered_json& json, const RateController::RateCtrlSaveDate& data);
void from_json(const nlohmann::ordered_json& json, RateController::RateCtrlSaveDate& data);

}  // namespace QX
