// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/WebUrl.h"

namespace {

using engine::Platform;

// An environment made of a fixed table.
Platform::Environment FakeEnvironment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(WebUrl, AcceptsPlainHttpAndHttpsOnly) {
    const char* accepted[] = {
        "http://example.com",
        "https://example.com/path?q=1&r=2#frag",
        "HTTPS://Example.COM/",
        "http://127.0.0.1:8080/x",
        "http://[::1]:443/",
        "https://sub.domain-with-dash.example.org./trailing-dot",
        "https://example.com/%20encoded",
    };
    for (const char* url : accepted) EXPECT_TRUE(engine::IsWebUrl(url)) << url;

    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "mailto:someone@example.com",
        "example.com",
        "http://",
        "http:///path",
        "https://user:pass@example.com/",
        "https://example.com@evil.example/",
        "http://exa mple.com/",
        "http://example.com/a b",
        "http://example.com/\n",
        "http://example.com:0/",
        "http://example.com:65536/",
        "http://example.com:/",
        "http://example.com:80a/",
        "http://exa$mple.com/",
        "http://.example.com/",
        "http://example..com/",
        "http://example.com\\@evil/",
        "https://ex\xC3\xA4mple.com/",
        "--help",
        "-http://example.com",
    };
    for (const char* url : refused) EXPECT_FALSE(engine::IsWebUrl(url)) << url;
    EXPECT_FALSE(engine::IsWebUrl("http://example.com/" + std::string(9000, 'a')));
}

TEST(Platform, OpenUrlPassesOnlyCheckedUrlsAsOneArgument) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    Platform platform(FakeEnvironment({}));
    std::vector<std::vector<std::string>> launched;
    platform.SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });

    EXPECT_FALSE(platform.OpenUrl("https://example.com/a?b=c;rm -rf /"));  // a space: refused
    EXPECT_TRUE(platform.OpenUrl("https://example.com/page?x=$(id)"));     // inert without a shell
    EXPECT_FALSE(platform.OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(platform.OpenUrl("https://example.com/ `reboot`"));

    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/page?x=$(id)"}));

    platform.SetLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(platform.OpenUrl("https://example.com/"));  // the opener failing is reported
    engine::Log::SetSink(nullptr);
}

TEST(Platform, SpawnStartsProgramsFromThePathAndReportsMissingOnes) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    EXPECT_TRUE(Platform::Spawn({"true"}));
    EXPECT_FALSE(Platform::Spawn({"no-such-program-for-this-test"}));
    EXPECT_FALSE(Platform::Spawn({}));
    engine::Log::SetSink(nullptr);
}

TEST(Platform, LanguageComesFromTheLocaleName) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "en"},
        {"de_DE", "de"},
        {"fr", "fr"},
        {"pt_BR.UTF-8", "pt"},
        {"zh_CN", "zh-Hans"},
        {"zh_CN.GB18030", "zh-Hans"},
        {"zh_SG", "zh-Hans"},
        {"zh", "zh-Hans"},
        {"zh_TW", "zh-Hant"},
        {"zh_HK.UTF-8", "zh-Hant"},
        {"zh-Hant-TW", "zh-Hant"},
        {"ZH_tw", "zh-Hant"},
        {"sr_RS@latin", "sr"},
        {"C", "en"},
        {"POSIX", "en"},
        {"C.UTF-8", "en"},
        {"", "en"},
        {"1234", "en"},
        {"x", "en"},
        {"english_US", "en"},
        {"fil_PH", "fil"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(Platform::LanguageFromLocale(locale), language) << locale;
}

TEST(Platform, SystemLanguageTakesTheFirstLocaleVariableSet) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* language;
    };
    const Case cases[] = {
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}, "de"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}, "fr"},
        {{{"LANG", "zh_TW.UTF-8"}}, "zh-Hant"},
        {{}, "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(Platform(FakeEnvironment(c.env)).SystemLanguage(), c.language);
}

TEST(Platform, DataFolderFollowsFlagThenEnvironmentThenXdgThenHome) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* flag;
        Env env;
        const char* expected;
    };
    const Env all{{"SOLITAIRE_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}};
    const Case cases[] = {
        {"/flag/dir", all, "/flag/dir"},
        {"", all, "/env/dir"},
        {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/brimlow-solitaire"},
        {"", {{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/u"}}, "/home/u/.local/share/brimlow-solitaire"},
        {"", {{"SOLITAIRE_DATA_DIR", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/brimlow-solitaire"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::ResolveDataDir(c.flag, FakeEnvironment(c.env)), std::filesystem::path(c.expected))
            << c.flag;
    }
}

TEST(Platform, DataFolderIsCreatedOnFirstUse) {
    testsupport::TempDir dir;
    const auto fromEnv = dir / "env" / "data";
    Platform platform(FakeEnvironment({{"SOLITAIRE_DATA_DIR", fromEnv.string()}}));
    EXPECT_EQ(platform.DataDir(), fromEnv);
    EXPECT_TRUE(std::filesystem::is_directory(fromEnv));

    const auto fromFlag = dir / "flag";
    platform.SetDataDir(fromFlag);
    EXPECT_EQ(platform.DataDir(), fromFlag);
    EXPECT_TRUE(std::filesystem::is_directory(fromFlag));
}

TEST(Platform, IdentityAndSmallServices) {
    Platform platform(FakeEnvironment({}));
    EXPECT_EQ(platform.AppId(), "org.brimlow.solitaire");
    EXPECT_TRUE(std::regex_match(std::string(platform.Version()), std::regex(R"(\d+\.\d+\.\d+.*)")));
    EXPECT_TRUE(platform.IsPackageInstalled("org.brimlow.solitaire"));
    EXPECT_FALSE(platform.IsPackageInstalled("org.example.other"));

    EXPECT_EQ(platform.Dpi(), 160.0f);
    platform.SetDpi(320.0f);
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) platform.SetDpi(bad);
    EXPECT_EQ(platform.Dpi(), 320.0f);

    platform.SendToBackground();  // no hook: nothing happens
    int calls = 0;
    platform.SetSendToBackgroundHook([&] { ++calls; });
    platform.SendToBackground();
    EXPECT_EQ(calls, 1);
}

}  // namespace
