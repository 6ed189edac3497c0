// SPDX-License-Identifier: MIT
#pragma once

#include "DataTestSupport.h"
#include "support/RecordingAnalytics.h"
#include "data/PlayerManager.h"
#include "data/SettingManager.h"
#include "data/SolitaireAnalytics.h"
#include "data/ThemeManager.h"

namespace datatest {

using testsupport::RecordingAnalytics;

// The managers started in the game's order, with analytics recorded instead of written to a file.
class ManagersTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        StartManagers();
    }

    void StartManagers() {
        brimlow::SolitaireAnalytics::Instance()->SetDispatchers(&analytics, &analytics);
        brimlow::SettingManager::Instance()->Init();
        brimlow::ThemeManager::Instance()->Init();
        brimlow::PlayerManager::Instance()->Init();
        brimlow::SolitaireAnalytics::Instance()->Init();
    }

    // A new launch: the managers of the last run are gone, new ones read the store.
    void Relaunch() {
        Restart();
        analytics.Clear();
        StartManagers();
    }

    brimlow::ThemeManager& Themes() { return *brimlow::ThemeManager::Instance(); }
    brimlow::PlayerManager& Player() { return *brimlow::PlayerManager::Instance(); }
    brimlow::SettingManager& Settings() { return *brimlow::SettingManager::Instance(); }
    brimlow::SolitaireAnalytics& Analytics() { return *brimlow::SolitaireAnalytics::Instance(); }

    RecordingAnalytics analytics;
};

}  // namespace datatest
