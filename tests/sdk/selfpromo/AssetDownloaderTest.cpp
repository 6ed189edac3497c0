// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/core/AdUtils.h"
#include "sdk/selfpromo/AssetDownloader.h"
#include "sdk/selfpromo/SelfPromoTestSupport.h"

namespace {

using QX::AssetDownloader;
using SelfPromoTest::AssetServer;

// Runs the asset downloader against a test server and checks what it requests, stores and hands to
// its callers. A test queues tasks, pumps the engine through Settle until the downloader is idle,
// and only then looks at request counts, received results and files. Tests that need a server
// declare it before World, so it outlives the engine and any task still running. Inside World the
// engine has to come before the downloader reference, because Instance() answers null without an
// engine.
struct World {
    QXTest::ScratchDir dir;
    QXTest::LogCapture log;
    std::unique_ptr<engine::Engine> engine = QXTest::MakeEngine(dir);
    AssetDownloader& downloader = *AssetDownloader::Instance();

    // Both conditions are needed for idle: no task is waiting and none is being worked on. Callers
    // assert the result, since the counts and files mean little before that point.
    bool Settle() {
        return QXTest::PumpUntil(*engine,
                                 [this] { return downloader.TaskList().empty() && !downloader.IsRunning(); });
    }
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string, not as an error.
    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Files in the data folder other than the preference store.
    std::vector<std::string> DataFiles() const {
        // The iterator throws if the data folder does not exist, and it gives names in no fixed
        // order, so a comparison with more than one expected name would need sorting first.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "data")) {
            const std::string name = entry.path().filename().string();
            if (name.find("prefs") == std::string::npos) names.push_back(name);
        }
        return names;
    }
};

TEST(AssetDownloader, EqualAddressesAreFetchedOnceAndEveryCallerGetsTheCachedPath) {
    AssetServer server;
    server.Serve("/pic/a.png", "picture bytes");
    World world;
    const std::string url = server.Url("/pic/a.png");
    EXPECT_FALSE(world.downloader.IsAssetCached(url));
    EXPECT_EQ(world.downloader.GetCachedAssetFilePath(url), "");

    std::vector<std::string> got;
    world.downloader.DownloadFile(url, 2.5f, 1, [&](std::string path) { got.push_back("first " + path); });
    // The task is already the one in flight: a caller joining it still gets the result.
    ASSERT_NE(world.downloader.CurrentTask(), nullptr);
    world.downloader.DownloadFile(url, 0, 0, [&](std::string path) { got.push_back("second " + path); });
    ASSERT_TRUE(world.Settle());

    EXPECT_EQ(server.Requests("/pic/a.png"), 1);
    const std::string path = world.downloader.GetCachedAssetFilePath(url);
    EXPECT_EQ(got, (std::vector<std::string>{"first " + path, "second " + path}));
    // The cached file is named after the MD5 sum of the whole address, so the .png ending of the
    // address does not appear in the path.
    EXPECT_TRUE(path.ends_with("/" + QX::AdUtils::Md5Sum(url)));
    EXPECT_EQ(path, world.downloader.CacheFilePath(url));
    EXPECT_TRUE(world.downloader.IsAssetCached(url));
    EXPECT_EQ(world.Read(path), "picture bytes");
    EXPECT_TRUE(world.log.Has("AssetDownloader Task already existed, url: " + url));
}

TEST(AssetDownloader, TextTasksDeliverTheBodyAndRunOneAtATimeInOrder) {
    AssetServer server;
    server.Serve("/a", "first");
    server.Serve("/b", "second");
    World world;
    std::vector<std::string> got;
    world.downloader.DownloadContent(server.Url("/a"), 0, 0, [&](std::string text) { got.push_back(text); });
    world.downloader.DownloadContent(server.Url("/b"), 0, 0, [&](std::string text) { got.push_back(text); });
    // The task in flight stays in the list until it is done, so both are counted here.
    EXPECT_EQ(world.downloader.TaskList().size(), 2u);
    EXPECT_EQ(world.downloader.CurrentTask()->url, server.Url("/a"));
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
    // Texts are delivered, never stored.
    EXPECT_FALSE(world.downloader.IsAssetCached(server.Url("/a")));
}

TEST(AssetDownloader, AFailingTaskIsTriedOnceMorePerRetryThenDroppedAndTheNextOneRuns) {
    AssetServer server;
    server.Serve("/broken", "no", 500);
    server.Serve("/fine", "yes");
    World world;
    int brokenCalls = 0;
    std::vector<std::string> fine;
    // The third argument is the number of retries, so 1 allows two requests in all. Both failing
    // tasks share one counter, which must stay at zero.
    world.downloader.DownloadFile(server.Url("/broken"), 0, 1, [&](std::string) { ++brokenCalls; });
    world.downloader.DownloadContent(server.Url("/broken-text-too"), 0, 3,
                                     [&](std::string) { ++brokenCalls; });
    world.downloader.DownloadContent(server.Url("/fine"), 0, 0, [&](std::string t) { fine.push_back(t); });
    ASSERT_TRUE(world.Settle());

    EXPECT_EQ(server.Requests("/broken"), 2);
    // Not served at all: a 404 each time, four attempts for three retries.
    EXPECT_EQ(server.Requests("/broken-text-too"), 4);
    EXPECT_EQ(brokenCalls, 0);
    EXPECT_EQ(fine, std::vector<std::string>{"yes"});
    EXPECT_FALSE(world.downloader.IsAssetCached(server.Url("/broken")));
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Warning, "AssetDownloader: HTTP 500"));
}

TEST(AssetDownloader, AStallingServerTimesOutAndAnOversizedAnswerFailsWithoutLeavingAFile) {
    AssetServer server;
    server.Stall("/slow", 5);
    server.Serve("/huge", std::string(5000, 'x'));
    server.Serve("/after", "after");
    World world;
    // The stall of 5 is far longer than this limit, so the first task can only end by timing out.
    world.downloader.timeoutSeconds = 0.3;
    // The 5000 byte answer breaks this limit, while the 5 bytes of the last one fit.
    world.downloader.maxFileBytes = 1000;
    int failedCalls = 0;
    std::string after;
    world.downloader.DownloadContent(server.Url("/slow"), 0, 0, [&](std::string) { ++failedCalls; });
    world.downloader.DownloadFile(server.Url("/huge"), 0, 1, [&](std::string) { ++failedCalls; });
    world.downloader.DownloadContent(server.Url("/after"), 0, 0, [&](std::string t) { after = t; });
    ASSERT_TRUE(world.Settle());

    EXPECT_EQ(server.Requests("/slow"), 1);
    // An answer that is too large counts as a failure like any other and uses up its retry: one
    // attempt plus one.
    EXPECT_EQ(server.Requests("/huge"), 2);
    EXPECT_EQ(failedCalls, 0);
    EXPECT_EQ(after, "after");
    EXPECT_FALSE(world.downloader.IsAssetCached(server.Url("/huge")));
    // No truncated or temporary file stays behind for a later run to trust.
    EXPECT_EQ(world.DataFiles(), std::vector<std::string>{});
}

TEST(AssetDownloader, AFailedRefreshKeepsTheFileOfAnEarlierRun) {
    AssetServer server;
    server.Serve("/pic/gone.png", "missing now", 404);
    World world;
    const std::string url = server.Url("/pic/gone.png");
    // Writing a file at the cache path is enough to make the address count as cached; no task has
    // to have run.
    QX::AdUtils::CreateFile(world.downloader.CacheFilePath(url), "earlier picture");
    EXPECT_TRUE(world.downloader.IsAssetCached(url));
    // This variant sends a request although a cached file exists, so the 404 body could overwrite
    // that file if a failure were stored.
    world.downloader.DownloadFileDisableCache(url, 0, 0,
                                              [](std::string) { FAIL() << "a failed task calls no one"; });
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(server.Requests("/pic/gone.png"), 1);
    EXPECT_EQ(world.Read(world.downloader.GetCachedAssetFilePath(url)), "earlier picture");
}

TEST(AssetDownloader, AddressesThatAreNotWebAddressesAreRefusedWithoutARequest) {
    World world;
    // The last address has an accepted scheme and is refused for its user part.
    for (const std::string url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "", "http://user@127.0.0.1/x"}) {
        world.downloader.DownloadFile(url, 0, 3, [](std::string) { FAIL() << "refused"; });
        // Refusal happens within the call itself, so the list is checked without pumping any
        // frames.
        EXPECT_TRUE(world.downloader.TaskList().empty()) << url;
    }
    // One line for each of the four addresses: the three retries asked for do not apply to a
    // refusal.
    EXPECT_EQ(world.log.Count("AssetDownloader refused address"), 4);
}

TEST(AssetDownloader, TextIsDecodedAsUtf8WithReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    // Well-formed text passes unchanged, and bad bytes are replaced one by one: the overlong pair
    // gives two replacements and the three-byte surrogate gives three. The literal with \xFF is
    // split because the b would otherwise be read as another hex digit of the escape.
    const std::vector<Case> cases = {
        {"", ""},
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x83\x8F", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x83\x8F"},
        {"a\xFF"
         "b",
         "a" + replacement + "b"},
        {"\xC3", replacement},                                      // cut short
        {"\xC0\xAF", replacement + replacement},                    // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement},  // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(AssetDownloader::DataAsText(c.bytes), c.text);
}

}  // namespace
