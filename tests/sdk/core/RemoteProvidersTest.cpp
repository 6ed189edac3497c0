// SPDX-License-Identifier: MIT
// The remote configuration providers against a local HTTP server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXTestSupport.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/CloudRemoteConfig.h"
#include "sdk/core/ConfigDocument.h"
#include "sdk/core/DefaultConfig.h"
#include "sdk/core/EngineRemoteConfig.h"
#include "engine/Http.h"
#include "engine/PrefStore.h"

using QX::CloudRemoteConfig;
using QX::EngineRemoteConfig;

namespace {

// Checks the path from a configuration address to parsed settings. ConfiguredUrl picks the
// address, a provider's Init sends the request, and the answer goes through ParseConfigDocument
// into a flat table of text that the typed getters read. Answers arrive only while frames are
// stepped, so each test pumps the engine before it looks at a provider. The same document serves
// the parser and both providers, and the last test hands a ready provider to AdConfig.
constexpr const char* DOCUMENT =
    R"({"ad_opts": "banner_on=1;full_on=1", "max_gdpr": true, "ratio": 0.5, "count": 3,)"
    R"( "nested": {"x": 1}, "nothing": null})";

class RemoteProvidersTest : public ::testing::Test {
protected:
    // Waits until the server answered `count` requests and their completions have run.
    bool Settle(int count) {
        // The server counts a request before its answer is sent, so the count alone is not enough
        // and the client must also have nothing in flight. Two more frames then let the
        // completions run. The comma expression makes that step yield true, and it is skipped when
        // the wait timed out.
        return QXTest::PumpUntil(
                   *engine,
                   [&] { return server.requests.load() >= count && engine->GetHttp().InFlight() == 0; }) &&
               (engine->StepFrames(2), true);
    }

    // Members are destroyed in reverse order, so the engine goes first, while the server it may
    // still be talking to, the log capture and its folder exist.
    QXTest::ScratchDir dir;
    QXTest::LogCapture log;
    QXTest::LocalServer server;
    std::unique_ptr<engine::Engine> engine = QXTest::MakeEngine(dir);
};

}  // namespace

TEST(ConfigDocument, KeepsPlainValuesAsText) {
    std::string error;
    const auto values = QX::ParseConfigDocument(DOCUMENT, &error);
    ASSERT_TRUE(values) << error;
    // Of the six fields four remain: the number and the boolean become text, while the nested
    // object and the null are left out.
    EXPECT_EQ(
        *values,
        (QX::ConfigValues{
            {"ad_opts", "banner_on=1;full_on=1"}, {"count", "3"}, {"max_gdpr", "true"}, {"ratio", "0.5"}}));
    // The last text is a complete object followed by one brace too many; trailing characters make
    // the whole document bad.
    for (const char* bad : {"", "not json", "[1,2]", "\"text\"", "{\"a\":", "{\"a\":1}}"}) {
        EXPECT_FALSE(QX::ParseConfigDocument(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // The filler alone is as long as the limit, and the 8 characters around it take the document
    // over. It is well-formed JSON, so its size is the reason for the refusal.
    EXPECT_FALSE(QX::ParseConfigDocument(
        "{\"a\":\"" + std::string(QX::MAX_CONFIG_DOCUMENT_BYTES, 'x') + "\"}", &error));
}

TEST(ConfigDocument, OnlyHttpAddressesAreConfigured) {
    QXTest::ScratchDir dir;
    auto engine = QXTest::MakeEngine(dir);
    struct Case {
        const char* value;
        const char* url;
    };
    // An empty second field means that the address is refused. The scheme is matched without
    // regard to case, and an accepted address comes back unchanged.
    const Case cases[] = {
        {"http://127.0.0.1:9/c.json", "http://127.0.0.1:9/c.json"},
        {"HTTPS://example.test/c", "HTTPS://example.test/c"},
        {"file:///etc/passwd", ""},
        {"ftp://h/c", ""},
        {"http://h/a b", ""},
        {"http://", ""},
        {"http://user:secret@h/c", ""},  // the HTTP client would refuse every fetch of it
        {"http://bad_host!/c", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Set anew for each case and restored at the end of the round. No preference is stored
        // yet, so the environment decides.
        QXTest::ScopedEnv env("QX_TEST_CONFIG_URL", c.value);
        EXPECT_EQ(QX::ConfiguredUrl("QX_Test_Url", "QX_TEST_CONFIG_URL"), c.url) << c.value;
    }
    // The preference wins over the environment.
    QXTest::ScopedEnv env("QX_TEST_CONFIG_URL", "http://env.test/c");
    engine->GetPrefs().SetString("QX_Test_Url", "http://pref.test/c");
    EXPECT_EQ(QX::ConfiguredUrl("QX_Test_Url", "QX_TEST_CONFIG_URL"), "http://pref.test/c");
}

TEST_F(RemoteProvidersTest, EngineSettingsProviderReadsTheDocument) {
    server.Serve("/settings.json", 200, DOCUMENT);
    EngineRemoteConfig provider(server.Url("/settings.json"));
    EXPECT_EQ(provider.GetMode(), QX::RemoteMode::EngineSettings);
    provider.Init();
    provider.Init();  // once only: one request
    ASSERT_TRUE(QXTest::PumpUntil(*engine, [&] { return provider.Ready(); }));
    EXPECT_EQ(provider.GetValue("ad_opts"), "banner_on=1;full_on=1");
    EXPECT_TRUE(provider.BoolValue("max_gdpr"));
    EXPECT_DOUBLE_EQ(provider.DoubleValue("ratio"), 0.5);
    EXPECT_EQ(provider.StringValue("absent"), "");
    EXPECT_TRUE(log.Has("EngineRemoteConfig settings updated, count: 4"));
    // Gives a second request, had the repeated Init sent one, a few frames to show up before the
    // count is checked.
    engine->StepFrames(3);
    EXPECT_EQ(server.requests.load(), 1);
}

TEST_F(RemoteProvidersTest, BadAnswersLeaveTheProvidersUnready) {
    struct Case {
        const char* path;
        int status;
        const char* body;
        bool cloudReady;  // an empty document is a successful fetch of nothing
    };
    const Case cases[] = {
        {"/garbage", 200, "not json at all", false},
        {"/array", 200, "[\"ad_opts\"]", false},
        {"/truncated", 200, "{\"ad_opts\": \"banner_on=", false},
        {"/empty-object", 200, "{}", true},
        {"/missing", 404, "{\"ad_opts\": \"x=1\"}", false},
        {"/failing", 500, "oops", false},
    };
    // Held by pointer, so a growing vector does not move a provider whose fetch is still under
    // way.
    std::vector<std::unique_ptr<EngineRemoteConfig>> settings;
    std::vector<std::unique_ptr<CloudRemoteConfig>> cloud;
    for (const Case& c : cases) {
        server.Serve(c.path, c.status, c.body);
        settings.push_back(std::make_unique<EngineRemoteConfig>(server.Url(c.path)));
        cloud.push_back(std::make_unique<CloudRemoteConfig>(server.Url(c.path)));
        settings.back()->Init();
        cloud.back()->Init();
    }
    // Two providers ask for each of the six paths, so 12 requests have to be answered. Waiting for
    // Ready would not work here, as most of these providers never become ready.
    ASSERT_TRUE(Settle(2 * static_cast<int>(std::size(cases))));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(settings[i]->Ready()) << cases[i].path;
        // The two kinds differ only for the empty object: the cloud provider counts it as a
        // successful fetch, the settings provider does not.
        EXPECT_EQ(cloud[i]->Ready(), cases[i].cloudReady) << cases[i].path;
        EXPECT_EQ(cloud[i]->GetValue("ad_opts"), "") << cases[i].path;
    }
    EXPECT_TRUE(log.Has(" Fetch failed for unknown reason"));
}

TEST_F(RemoteProvidersTest, CloudProviderLayersFetchedValuesOverTheDefaults) {
    dir.Write("res/Text/default.txt",
              "key,d,v\nad_opts,d,banner_on=0\nage_opts,d,forchild=16\nage_opts,d,forchild=99\n");
    server.Serve("/cloud.json", 200, DOCUMENT);
    CloudRemoteConfig provider(server.Url("/cloud.json"));
    provider.Init();
    // Holds right after Init because no frame has been stepped yet, so no answer can have been
    // taken in.
    EXPECT_FALSE(provider.Ready());
    EXPECT_EQ(provider.GetValue("ad_opts"), "");  // not ready: nothing, not even defaults
    ASSERT_TRUE(QXTest::PumpUntil(*engine, [&] { return provider.Ready(); }));
    // The key is in both layers and the fetched text hides the default banner_on=0. The next key
    // is missing from the document, so its default shows through.
    EXPECT_EQ(provider.GetValue("ad_opts"), "banner_on=1;full_on=1");  // fetched
    EXPECT_EQ(provider.GetValue("age_opts"), "forchild=16");           // first default
    EXPECT_TRUE(provider.BoolValue("max_gdpr"));
    EXPECT_DOUBLE_EQ(provider.DoubleValue("ratio"), 0.5);
    EXPECT_TRUE(log.Has("CloudRemoteConfig Init."));
    EXPECT_TRUE(log.Has(" Fetch completed successfully!"));
    EXPECT_TRUE(log.Has(", ActivateFetched = True"));
    EXPECT_TRUE(log.Has("CloudRemoteConfig Update key: ad_opts, value: banner_on=1;full_on=1"));
    EXPECT_EQ(server.requests.load(), 1);
}

TEST_F(RemoteProvidersTest, CloudProviderThrottledOrUnavailableNeverGetsReady) {
    // Status 429 means too many requests. The provider reports it as throttling and not as an
    // ordinary failure.
    server.Serve("/busy", 429, "");
    CloudRemoteConfig throttled(server.Url("/busy"));
    CloudRemoteConfig unavailable(server.Url("/busy"), /*serviceAvailable=*/false);
    CloudRemoteConfig noAddress("");
    throttled.Init();
    unavailable.Init();
    noAddress.Init();
    // Just one request is awaited, since the provider without a service and the one without an
    // address send none.
    ASSERT_TRUE(Settle(1));
    EXPECT_FALSE(throttled.Ready());
    EXPECT_FALSE(unavailable.Ready());
    EXPECT_FALSE(noAddress.Ready());
    EXPECT_TRUE(log.Has(" Fetch throttled until "));
    EXPECT_EQ(server.requests.load(), 1);  // the unavailable service asked nothing
}

TEST_F(RemoteProvidersTest, AdConfigParsesTheChosenRemoteProvider) {
    // The default says banner_on=0 and the remote document says 1, so the showBanner check below
    // tells which source was used.
    dir.Write("res/Text/default.txt", "key,d,v\nad_opts,d,banner_on=0\n");
    server.Serve("/settings.json", 200,
                 R"({"ad_opts": "banner_on=1;retry_times=4", "ad_provider": "simm=1"})");
    auto remote = std::make_unique<EngineRemoteConfig>(server.Url("/settings.json"));
    // Kept because ownership moves to the config below; the plain pointer stays usable for as long
    // as the config holds the provider.
    EngineRemoteConfig* provider = remote.get();
    provider->Init();
    // The provider must be ready before it is handed over, since the config is expected to be
    // ready as soon as its Init returns.
    ASSERT_TRUE(QXTest::PumpUntil(*engine, [&] { return provider->Ready(); }));

    // The mode has to be set before Init, which uses it to choose among the providers in the list.
    QX::AdConfig::remoteConfigMode = QX::RemoteMode::EngineSettings;
    QX::AdConfig* config = QX::AdConfig::Instance();
    std::vector<std::unique_ptr<QX::RemoteConfigProvider>> remotes;
    remotes.push_back(std::make_unique<QX::DefaultConfig>());
    remotes.push_back(std::move(remote));
    config->Init(std::move(remotes));
    EXPECT_TRUE(config->ready);
    EXPECT_EQ(config->RemoteConfig(), provider);
    EXPECT_TRUE(config->showBanner);
    // "banner_on=1;retry_times=4" is split at the semicolon into two settings, which gives
    // showBanner true and 4 retries. In the same way "simm=1" puts simm on the provider list.
    EXPECT_EQ(config->retry_times, 4);
    EXPECT_EQ(config->providers, (std::vector<std::string>{"simm"}));
    QX::AdConfig::remoteConfigMode = QX::RemoteMode::EngineSettings;
}
