// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "QXTestSupport.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/DefaultConfig.h"
#include "sdk/core/EngineRemoteConfig.h"
#include "sdk/core/Messenger.h"

using QX::AdConfig;
using QX::OptionMap;
using QX::RemoteMode;

namespace {

// A provider answering from a map, ready when told.
class MapProvider : public QX::RemoteConfigProvider {
public:
    MapProvider(RemoteMode mode, std::map<std::string, std::string> values, bool ready = true)
        : mode(mode), values(std::move(values)), ready(ready) {}
    // Counted so that a test can tell that AdConfig initialised its provider exactly once.
    void Init() override { ++inits; }
    bool Ready() override { return ready; }
    // An absent key and an empty value look the same to the caller: both are an empty string.
    std::string GetValue(std::string_view key) override {
        const auto it = values.find(std::string(key));
        return it == values.end() ? std::string() : it->second;
    }
    RemoteMode GetMode() const override { return mode; }
    bool BoolValue(std::string_view key) override { return GetValue(key) == "true"; }

    RemoteMode mode;
    std::map<std::string, std::string> values;
    bool ready;
    int inits = 0;
};

// Takes ownership of the raw pointers, so pass each object once and straight from new. The detour
// is needed because a braced list of unique_ptr can't be moved into a vector. A test that keeps
// its pointer may use it only while AdConfig holds the provider.
std::vector<std::unique_ptr<QX::RemoteConfigProvider>> List(
    std::vector<QX::RemoteConfigProvider*> providers) {
    std::vector<std::unique_ptr<QX::RemoteConfigProvider>> list;
    for (auto* p : providers) list.emplace_back(p);
    return list;
}

// Copies the entries in the map's own iteration order, so that comparing the result checks
// positions as well as contents.
std::vector<std::pair<std::string, std::string>> Entries(const OptionMap& map) {
    return {map.begin(), map.end()};
}

// Members are built in declaration order, so the scratch folder exists before the engine that uses
// it, and the engine before the constructor body adds the listener. Listening starts before a test
// calls Init, so a ready message sent from within Init is counted too.
class AdConfigTest : public ::testing::Test {
protected:
    AdConfigTest() {
        QX::Messenger::AddListener(AdConfig::MESSAGE_ADCONFIG_READY, [this] { ++readyMessages; });
    }
    // The mode is static and would otherwise carry over from one test to the next.
    ~AdConfigTest() override { AdConfig::remoteConfigMode = RemoteMode::EngineSettings; }

    // AdConfig of a fresh run whose provider answers `values`.
    AdConfig& Parsed(std::map<std::string, std::string> values) {
        // The mode has to be set before Init, which picks the provider whose mode matches it. As
        // this provider is ready from the start, Init parses the options before it returns and no
        // frames need to run.
        AdConfig::remoteConfigMode = RemoteMode::Local;
        AdConfig* config = AdConfig::Instance();
        config->Init(List({new MapProvider(RemoteMode::Local, std::move(values))}));
        return *config;
    }

    QXTest::ScratchDir dir;
    QXTest::LogCapture log;
    std::unique_ptr<engine::Engine> engine = QXTest::MakeEngine(dir);
    int readyMessages = 0;
};

}  // namespace

// Pieces are split at the first '=' only, which is why c keeps x=y and a URL keeps its query. In
// the first case the empty piece, b without '=' and the empty key of =5 are all dropped. With
// b=1;a=2;b=3 the later value 3 replaces 1, but b stays in front of a.
TEST(AdConfigParsing, ParserParams2DictKeepsFirstPositionAndLaterValue) {
    using E = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* text;
        E expected;
    };
    const Case cases[] = {
        {"a=1;;b;c=x=y;=5", {{"a", "1"}, {"c", "x=y"}}},
        {"", {}},
        {"b=1;a=2;b=3", {{"b", "3"}, {"a", "2"}}},
        {"x=;y", {{"x", ""}}},
        {" a = 1 ;", {{" a ", " 1 "}}},  // nothing trimmed
        {"url=https://h/p?a=1&b=2", {{"url", "https://h/p?a=1&b=2"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Entries(AdConfig::ParserParams2Dict(c.text)), c.expected) << c.text;
}

// Stricter on '=' and looser on keys than ParserParams2Dict: a piece must split into exactly two
// parts, so c=x=y is dropped, while an empty key is kept. The seven pieces of the text leave four
// pairs, with all three entries for a in their order.
TEST(AdConfigParsing, ParserParamsKeepsExactPairsAndDuplicates) {
    using E = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(AdConfig::ParserParams("a=1;;b;c=x=y;=5;a=;a=2"),
              (E{{"a", "1"}, {"", "5"}, {"a", ""}, {"a", "2"}}));
    EXPECT_TRUE(AdConfig::ParserParams("").empty());
}

// Numbers that don't parse give the default just like absent keys. An empty value differs by type:
// the int reader falls back to -1, while the string reader returns the empty text because the key
// is there.
TEST(AdConfigParsing, TypedReadersFallBackToTheirDefaults) {
    const OptionMap opts = AdConfig::ParserParams2Dict("n=12;bad=yes;d=0.5;s=text;e=");
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "n", -1), 12);
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "bad", -1), -1);
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "missing", -1), -1);
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "e", -1), -1);
    EXPECT_EQ(AdConfig::GetOptAsString(opts, "s", "x"), "text");
    EXPECT_EQ(AdConfig::GetOptAsString(opts, "e", "x"), "");
    EXPECT_EQ(AdConfig::GetOptAsString(opts, "missing", "x"), "x");
    EXPECT_DOUBLE_EQ(AdConfig::GetOptAsDoublt(opts, "d", 7), 0.5);
    EXPECT_DOUBLE_EQ(AdConfig::GetOptAsDoublt(opts, "bad", 7), 7.0);
    EXPECT_DOUBLE_EQ(AdConfig::GetOptAsDoublt(OptionMap{}, "d", 7), 7.0);
}

TEST_F(AdConfigTest, OptionGroupsFillTheTypedMembers) {
    AdConfig& config = Parsed({
        {"ad_provider", "simm=1;own=0;x=yes;late=2"},
        {"adm_provider", "med=1"},
        {"ad_break", "simm=1;own=0"},
        {"app_opts",
         "force_redirect=1;redirect_url=https://h/p?id=a.b;switch_menu=1;ad_after_rate=2;resume_ad=2"},
        {"ad_opts",
         "banner_on=2;full_on=1;rewardedvideo_on=1;rvfull_on=1;rect_on=0;skip_version=1.0.0;"
         "retry_interval=30;mediation=0;mediation2=1;banner_type=1"},
        {"age_opts", "forchild=13"},
    });
    // Stops the test here, since the checks below would otherwise read members that were not
    // filled from the options.
    ASSERT_TRUE(config.ready);
    // A provider is listed when its state reads as an integer above 0: 1 and 2 pass, own=0 is left
    // out, and yes doesn't parse and becomes 0. The order of the option text is kept.
    EXPECT_EQ(config.providers, (std::vector<std::string>{"simm", "late"}));
    EXPECT_EQ(config.mediation_providers, (std::vector<std::string>{"med"}));
    EXPECT_EQ(config.adBreaks, (std::vector<std::string>{"simm"}));
    EXPECT_EQ(config.force_redirect, 1);
    // The value has an '=' of its own, so this group must be read with a parser that splits at the
    // first one only.
    EXPECT_EQ(config.redirect_url, "https://h/p?id=a.b");
    EXPECT_TRUE(config.adSwitchMenu);
    EXPECT_FALSE(config.adAfterRate);  // 2 is not 1
    EXPECT_EQ(config.adResume, 2);
    // Switches compare with exactly 1, so banner_on=2 leaves banners off, whereas the integer
    // member adResume above keeps its 2.
    EXPECT_FALSE(config.showBanner);
    EXPECT_TRUE(config.showInterstitial);
    EXPECT_TRUE(config.showRewardedVideo);
    EXPECT_TRUE(config.showRVInti);
    EXPECT_FALSE(config.showRectangle);
    EXPECT_EQ(config.skip_version, "1.0.0");
    EXPECT_EQ(config.retry_times, 0);  // absent: keeps its value
    EXPECT_EQ(config.retry_interval, 30);
    // True although mediation=0, as mediation2=1 is set as well.
    EXPECT_TRUE(config.IsMediationOpen());
    EXPECT_EQ(config.bannerType, AdConfig::BANNER_TYPE_STANDARD);
    // No "full_opts_extra" group: the count pacing becomes 0, the resume delay stays 10.
    EXPECT_EQ(config.show_interval, 0);
    EXPECT_EQ(config.video_menu, 10);
    EXPECT_EQ(config.forChildAge, 13);
    EXPECT_EQ(readyMessages, 1);
    EXPECT_TRUE(log.Has("OnInit ad provider = x, state: 0"));
    // The count covers all parsed entries, including the two that were not listed as providers.
    EXPECT_TRUE(log.Has("ad_provider opts count: 4"));
    EXPECT_TRUE(log.Has("Init...AdConfig, remoteConfig config ready. moed:Local"));
}

// Parsing an empty configuration is not the same as not parsing: show_interval starts at 3 and
// drops to 0, because an absent option overwrites it. The early pointer also shows that Init fills
// the existing instance and doesn't replace it.
TEST_F(AdConfigTest, EmptyConfigurationGivesTheDocumentedDefaults) {
    AdConfig* config = AdConfig::Instance();
    EXPECT_EQ(config->show_interval, 3);  // before parsing
    AdConfig& parsed = Parsed({});
    EXPECT_EQ(&parsed, config);
    EXPECT_TRUE(parsed.providers.empty());
    EXPECT_FALSE(parsed.showBanner);
    EXPECT_EQ(parsed.show_interval, 0);
    EXPECT_EQ(parsed.video_menu, 10);
    EXPECT_EQ(parsed.forChildAge, 18);
    EXPECT_FALSE(parsed.IsMediationOpen());
}

// Reads before Init and before readiness must give empty answers, not fail. The raw pointer stays
// usable after List because AdConfig owns the provider from then on, which lets the test switch it
// to ready later.
TEST_F(AdConfigTest, NothingIsReadBeforeAProviderIsReady) {
    AdConfig::remoteConfigMode = RemoteMode::EngineSettings;
    auto* remote = new MapProvider(RemoteMode::EngineSettings, {{"game_opts", "winning_deal=10"}}, false);
    AdConfig* config = AdConfig::Instance();
    EXPECT_TRUE(config->GetOpts("game_opts").empty());  // no provider yet
    config->Init(List({remote}));
    EXPECT_EQ(remote->inits, 1);
    EXPECT_TRUE(config->GetOpts("game_opts").empty());  // not ready
    EXPECT_FALSE(config->BoolValue("max_gdpr"));
    EXPECT_EQ(config->StringValue("game_opts"), "");

    remote->ready = true;
    // Readiness is noticed by a poll about once a second, not at the moment the flag changes, so
    // time has to pass before the options can be read.
    engine->RunFor(1.01);
    EXPECT_TRUE(config->ready);
    EXPECT_EQ(AdConfig::GetOptAsInt(config->GetOpts("game_opts"), "winning_deal", 80), 10);
    // An empty list would leave no provider if this call took effect; the same pointer and a
    // single ready message show that it is ignored.
    config->Init(List({}));  // once only
    EXPECT_EQ(config->RemoteConfig(), remote);
    EXPECT_EQ(readyMessages, 1);
}

// Checks both sides of the takeover: at 9.5 seconds nothing is ready, and at 10.2 the file is in
// use. The extra 0.2 seconds absorb the lateness that the separate waits add up. Setting
// banner_on=1 in the file makes showBanner the proof that it was parsed.
TEST_F(AdConfigTest, DefaultFileTakesOverAfterTenSecondsOfVirtualTime) {
    dir.Write("res/Text/default.txt", "key,desc,value\nad_opts,x,banner_on=1\n");
    AdConfig::remoteConfigMode = RemoteMode::EngineSettings;
    AdConfig* config = AdConfig::Instance();
    // A remote provider without an address never becomes ready.
    config->Init(List({new QX::DefaultConfig(), new QX::EngineRemoteConfig("")}));
    // The provider is chosen by mode and not by its place in the list: DefaultConfig comes first,
    // yet the remote one is waited for.
    EXPECT_TRUE(log.Has("Init...AdConfig, Mode: EngineSettings"));
    engine->RunFor(9.5);
    EXPECT_FALSE(config->ready);
    EXPECT_EQ(readyMessages, 0);
    engine->RunFor(0.7);  // each 1 s wait may end up to a frame late
    EXPECT_TRUE(config->ready);
    EXPECT_TRUE(config->showBanner);
    // The active provider itself has changed, from the remote one to the default file, which
    // reports Local.
    EXPECT_EQ(config->RemoteConfig()->GetMode(), RemoteMode::Local);
    EXPECT_TRUE(log.Has("Init...AdConfig, local config ready."));
    EXPECT_EQ(log.Count("Init...AdConfig, remoteConfig not ready."), 10);
    EXPECT_EQ(readyMessages, 1);
    // The default file answers no typed values.
    EXPECT_FALSE(config->BoolValue("max_gdpr"));
}

// With no provider for the Cloud mode there is nothing to wait for, so Init reads the file before
// it returns and no frame is run. The list holds no DefaultConfig either, so AdConfig brings its
// own.
TEST_F(AdConfigTest, NoProviderOfTheModeUsesTheDefaultFileAtOnce) {
    dir.Write("res/Text/default.txt", "key,desc,value\ngame_opts,x,winning_deal=70\n");
    AdConfig::remoteConfigMode = RemoteMode::Cloud;
    AdConfig* config = AdConfig::Instance();
    config->Init(List({new MapProvider(RemoteMode::EngineSettings, {})}));
    EXPECT_TRUE(config->ready);
    EXPECT_TRUE(log.Has("Init...AdConfig, remoteConfig is empty, set local config."));
    EXPECT_EQ(AdConfig::GetOptAsInt(config->GetOpts("game_opts"), "winning_deal", 0), 70);
}

TEST_F(AdConfigTest, WithoutAnyConfigurationItKeepsPolling) {
    AdConfig::remoteConfigMode = RemoteMode::EngineSettings;
    AdConfig* config = AdConfig::Instance();
    config->Init(List({new QX::EngineRemoteConfig("")}));  // and no Text/default resource
    engine->RunFor(20);
    // Twenty seconds take the run well past the failed takeover. Only the polls after this point
    // are compared, so the bounds don't depend on how many came before.
    const int polls = log.Count("Init...AdConfig, remoteConfig not ready.");
    engine->RunFor(10);
    EXPECT_FALSE(config->ready);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "DefaultConfig: resource Text/default not found"));
    // About one poll a second (a wait may end a frame late).
    EXPECT_GE(log.Count("Init...AdConfig, remoteConfig not ready.") - polls, 9);
    EXPECT_LE(log.Count("Init...AdConfig, remoteConfig not ready.") - polls, 10);
    EXPECT_EQ(readyMessages, 0);
}

TEST_F(AdConfigTest, ShippedDefaultTextGivesASensibleGame) {
    const char* source = std::getenv("SOLITAIRE_SOURCE_DIR");
    // The environment variable wins; the built-in source path is used only when it is not set.
    if (source == nullptr) source = QX_TEST_SOURCE_DIR;
    std::ifstream in(std::string(source) + "/resources/Text/default.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    // Copied into the scratch resources, which is where this fixture's engine looks for
    // Text/default.
    dir.Write("res/Text/default.txt", text.str());

    AdConfig::remoteConfigMode = RemoteMode::Local;
    // DefaultConfig reports Local, so with this mode it is the chosen provider and is ready at
    // once, without the ten-second wait.
    AdConfig* config = AdConfig::Instance();
    config->Init(List({new QX::DefaultConfig()}));
    ASSERT_TRUE(config->ready);
    EXPECT_FALSE(log.Has("fewer than three fields"));
    EXPECT_FALSE(config->providers.empty());
    EXPECT_TRUE(config->showInterstitial);
    EXPECT_TRUE(config->showRewardedVideo);
    EXPECT_GT(config->show_interval, 0);

    // The fallback of -1 differs from all expected values, so an option absent from the text fails
    // the check. Changing these numbers in the shipped text means changing them here too.
    const OptionMap game = config->GetOpts("game_opts");
    EXPECT_EQ(AdConfig::GetOptAsInt(game, "winning_deal", -1), 80);
    EXPECT_EQ(AdConfig::GetOptAsInt(game, "random_after_play", -1), 5);
    EXPECT_EQ(AdConfig::GetOptAsInt(game, "gift_get_max", -1), 3);
    // Every enabled adapter has unit ids and a priority group entry.
    for (const std::string& name : config->providers) {
        // The provider own is exempt from both checks. Another one, say simm, needs a non-empty
        // group simm_ids and an entry simm_f above 0 in full_opts.
        if (name == "own") continue;
        EXPECT_FALSE(config->GetOpts(name + "_ids").empty()) << name;
        EXPECT_GT(AdConfig::GetOptAsInt(config->GetOpts("full_opts"), name + "_f", 0), 0) << name;
    }
}
