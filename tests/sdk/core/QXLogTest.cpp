// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <regex>

#include "QXTestSupport.h"
#include "sdk/core/QXLog.h"

using QX::QXLog;

namespace {

// Restores the default mask and the engine log after each test.
class QXLogTest : public ::testing::Test {
protected:
    // The mask and the engine log's switch are shared by the whole process, so a test that narrows
    // them would silence the tests after it. The capture is a member and is still alive while this
    // runs.
    void TearDown() override {
        QXLog::SetLogType(QXLog::Enable_All);
        engine::Log::SetEnabled(true);
    }
    QXTest::LogCapture log;
};

}  // namespace

TEST_F(QXLogTest, FormatIsLocalTimeTagAndText) {
    QXTest::ScopedEnv tz("TZ", "UTC");
    // Makes the C library read TZ again; without it a zone read earlier could still shape the
    // local time.
    tzset();
    // 2024-03-05 07:08:09 UTC
    const auto when = std::chrono::system_clock::from_time_t(1709622489);
    EXPECT_EQ(QXLog::Format("[QX]", "Init", when), "2024-03-05 07:08:09 [QX] Init");
    EXPECT_EQ(QXLog::Format("[QX.AdSdk]", "", when), "2024-03-05 07:08:09 [QX.AdSdk] ");
    tzset();
}

TEST_F(QXLogTest, EachOperationWritesItsTagAtItsLevel) {
    const std::regex stamp(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} )");
    QXLog::Debug("d1");
    QXLog::Debug("[QX.AdBase]", "d2");
    QXLog::Info("i1");
    QXLog::IntegrationLog("i2");
    QXLog::Warning("[QX.AdSdk]", "w1");
    QXLog::Error("e1");
    const auto lines = log.Lines();
    // Six calls must give exactly six lines, so none is dropped or written twice.
    ASSERT_EQ(lines.size(), 6u);
    for (const auto& line : lines) EXPECT_TRUE(std::regex_search(line, stamp)) << line;
    // The method sets the level and the optional first argument sets the tag, with [QX] when it is
    // left out. IntegrationLog writes at Info level under a tag of its own.
    EXPECT_TRUE(log.Has(engine::LogLevel::Debug, " [QX] d1"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Debug, " [QX.AdBase] d2"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, " [QX] i1"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, " [QX.Integration] i2"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, " [QX.AdSdk] w1"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, " [QX] e1"));
}

TEST_F(QXLogTest, IsAllowNeedsEveryBitOfThePermission) {
    struct Case {
        int flag;
        int permission;
        bool allowed;
    };
    // A permission passes when all its bits are in the flag. For flag 1 and permission 3 just one
    // of the two bits is there, so it is refused; 12 holds the bit 8 but not 2. Permission 0 asks
    // for no bit and passes even with flag 0.
    const Case cases[] = {
        {15, 3, true}, {15, 0, true}, {1, 3, false}, {1, 1, true},
        {0, 0, true},  {0, 1, false}, {12, 8, true}, {12, 2, false},
    };
    for (const Case& c : cases) {
        QXLog::SetLogType(c.flag);
        EXPECT_EQ(QXLog::IsAllow(c.permission), c.allowed) << c.flag << "/" << c.permission;
    }
}

TEST_F(QXLogTest, SetLogTypePrintsTheLevelsAndFiltersLines) {
    QXLog::SetLogType(QXLog::Enable_Debug | QXLog::Enable_Error);
    // The report names the levels that are off as well, so its lines for Info and Warning appear
    // although both are now filtered.
    EXPECT_TRUE(log.Has("IsAllow Enable_DebugTrue"));
    EXPECT_TRUE(log.Has("IsAllow Enable_InfoFalse"));
    EXPECT_TRUE(log.Has("IsAllow Enable_WarningFalse"));
    EXPECT_TRUE(log.Has("IsAllow Enable_ErrorTrue"));
    log.Clear();

    QXLog::Info("hidden");
    QXLog::Warning("hidden");
    QXLog::Debug("shown");
    QXLog::Error("shown");
    EXPECT_EQ(log.Count("hidden"), 0);
    EXPECT_EQ(log.Count("shown"), 2);

    // Enable_None switches the engine log off altogether.
    QXLog::SetLogType(QXLog::Enable_None);
    EXPECT_FALSE(engine::Log::IsEnabled());
    // Choosing a mask with levels in it has to switch the engine log on again, or lines would stay
    // lost after Enable_None.
    QXLog::SetLogType(QXLog::Enable_All);
    EXPECT_TRUE(engine::Log::IsEnabled());
}
