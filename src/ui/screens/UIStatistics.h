// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "ui/framework/UIMyDialog.h"

namespace engine {
class Button;
}

namespace brimlow {

class StatisticsData;
struct SuitStatistics;
class UIStatisticsItem;

// The statistics of all games, of draw one and of draw three, with a reset that asks first.
class UIStatistics : public UIMyDialog {
public:
    static constexpr std::string_view TEMPLATE = "UIStatistics";

    UIStatisticsItem* allItem = nullptr;
    UIStatisticsItem* draw1Item = nullptr;
    UIStatisticsItem* draw3Item = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Button* resetBtn = nullptr;
    // The player's statistics, taken as the screen opens.
    StatisticsData* statistics = nullptr;

    // All draw modes together: sums of games, wins and scores, the best score, the smallest
    // best time and fewest moves that are not 0 (0 when there is none), no streak.
    static SuitStatistics Combined(const StatisticsData& data);
    void SetAll();
    // The three columns from the player's statistics.
    void Refresh();

    // Binds the buttons (once); the template does it as it makes the screen.
    void Bind();
    void Start() override { Bind(); }

protected:
    void BeforeShow() override;

private:
    void CloseScreen();
    bool bound = false;
};

}  // namespace brimlow
