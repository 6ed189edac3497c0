// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "QXTestSupport.h"
#include "sdk/core/CloudRemoteConfig.h"
#include "sdk/core/DefaultConfig.h"

using QX::CloudRemoteConfig;
using QX::DefaultConfig;

// Checks how the default table in text form becomes key and value pairs. DefaultConfig is filled
// by InitFromText or, through Init, from the engine's resource folder, and gives empty answers
// until then. CloudRemoteConfig::LoadDefaults reads the same format under other rules for repeated
// keys and empty values, so the two readers cannot stand in for each other.
TEST(DefaultConfig, ReadsKeyAndThirdFieldAfterTheHeader) {
    QXTest::LogCapture log;
    DefaultConfig config;
    EXPECT_FALSE(config.Ready());
    EXPECT_EQ(config.GetValue("a"), "");  // not ready yet
    config.InitFromText(
        "key,description,value\n"
        "a,first,1;2\n"
        "\n"
        "b,ignored,x=y,extra,fields\r\n"
        "short,line\n"
        "c,,\n"
        ",no key,v");
    ASSERT_TRUE(config.Ready());
    EXPECT_EQ(config.GetValue("a"), "1;2");
    EXPECT_EQ(config.GetValue("b"), "x=y");  // later fields and the CR dropped
    EXPECT_EQ(config.GetValue("c"), "");
    EXPECT_EQ(config.GetValue("key"), "");  // the header is no entry
    EXPECT_EQ(config.GetValue("short"), "");
    EXPECT_EQ(config.Params().size(), 4u);  // a, b, c and the empty key
    // Lines are counted from 0, the header included: the blank line is 2 and "short,line" is 4.
    // Both are skipped with a warning and the reading goes on.
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "default line : 2 is empty!"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "default line : 4 has fewer than three fields!"));
    EXPECT_TRUE(log.Has("DefaultConfig init key: a, val: 1;2"));
    EXPECT_TRUE(log.Has("DefaultConfig StringValue key: b, value: x=y"));
    // Typed reads keep the base answers.
    EXPECT_FALSE(config.BoolValue("a"));
    EXPECT_EQ(config.DoubleValue("a"), 0);
    EXPECT_EQ(config.StringValue("a"), "");
}

TEST(DefaultConfig, RepeatedKeysDifferBetweenTheTwoReaders) {
    const char* text = "key,description,value\nk,one,first\nk,two,second\ne,empty value,\n";
    DefaultConfig config;
    config.InitFromText(text);
    EXPECT_EQ(config.GetValue("k"), "second");

    // For k the map reader keeps the first row, where DefaultConfig above ended with the last.
    const QX::ConfigValues defaults = CloudRemoteConfig::LoadDefaults(text);
    EXPECT_EQ(defaults.at("k"), "first");
    EXPECT_FALSE(defaults.contains("e"));  // empty values are no defaults
}

TEST(DefaultConfig, MissingResourceNeverGetsReady) {
    QXTest::ScratchDir dir;
    auto engine = QXTest::MakeEngine(dir);
    DefaultConfig config;
    config.Init();
    EXPECT_FALSE(config.Ready());
    EXPECT_TRUE(CloudRemoteConfig::LoadDefaults().empty());

    // The file appears only now, below the res folder that MakeEngine set, so a new object is used
    // to show that Init finds it.
    dir.Write("res/Text/default.txt", "key,d,v\nx,d,1\n");
    DefaultConfig loaded;
    loaded.Init();
    EXPECT_TRUE(loaded.Ready());
    EXPECT_EQ(loaded.GetValue("x"), "1");
}
